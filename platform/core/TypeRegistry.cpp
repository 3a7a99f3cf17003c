#include "platform/core/TypeRegistry.h"

#include <string>
#include <unordered_map>

namespace engine {

namespace {
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registered {
  std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName;
  std::vector<const TypeInfo*> inOrder;
};

Registered& registered() {
  static Registered r;
  return r;
}
}  // namespace

bool TypeRegistry::add(const TypeInfo& info) {
  Registered& r = registered();
  auto [it, fresh] = r.byName.try_emplace(info.name, &info);
  if (fresh) {
    r.inOrder.push_back(&info);
    return true;
  }
  if (it->second == &info) return true;
  console_.log("Component type \"" + info.name + "\" is registered twice: the second type of that name is refused");
  return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  const Registered& r = registered();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::all() { return registered().inOrder; }

}  // namespace engine
