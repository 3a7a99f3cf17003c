#include "platform/core/TypeInfo.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<TypeInfo*>& types() {
  static std::vector<TypeInfo*> t;
  return t;
}
}  // namespace

const TypeInfo* TypeRegistry::find(std::string_view name) {
  for (TypeInfo* t : types())
    if (t->name == name) return t;
  return nullptr;
}

void TypeRegistry::add(TypeInfo& info) {
  info.id = types().size();
  types().push_back(&info);
}

const std::vector<TypeInfo*>& TypeRegistry::all() { return types(); }

bool convertArg(const OpArg& in, ArgKind kind, OpArg& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return true;  // extra arguments are dropped, as a call by name does
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) return out = *i, true;
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) return out = *f, true;
      if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
      return false;
    case ArgKind::Text:
      if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
      return false;
    case ArgKind::Vector:
      if (auto* v = std::get_if<Vec3>(&in)) return out = *v, true;
      return false;
    case ArgKind::Object:
      if (auto* o = std::get_if<Ref<GameObject>>(&in)) return out = *o, true;
      if (std::holds_alternative<std::monostate>(in)) return out = Ref<GameObject>(), true;
      return false;
  }
  return false;
}

}  // namespace engine
