#include "platform/core/TypeRegistry.h"

#include <string>
#include <unordered_map>

#include "platform/core/Console.h"

namespace engine {

namespace {
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Registered = std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>>;

// Holds bare pointers: a registered TypeInfo must outlive its use here.
Registered& registered() {
  static Registered r;
  return r;
}
}  // namespace

bool TypeRegistry::add(const TypeInfo& info) {
  // try_emplace leaves an existing entry alone, so the first type keeps the name.
  auto [it, fresh] = registered().try_emplace(info.name, &info);
  if (fresh || it->second == &info) return true;
  console_.log("Component type \"" + info.name + "\" is registered twice: the second type of that name is refused");
  return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  const Registered& r = registered();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

}  // namespace engine
