/*
 * Hands out dense type ids, caches the answers to kinship questions between component types, and
 * converts the arguments of calls by name.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>

namespace engine {

std::size_t nextTypeId() {
  static std::size_t next = 0;
  return next++;
}

bool TypeInfo::learnKinship(const TypeInfo& other, bool related) const {
  // The gap up to the asked id fills with -1, so types not yet asked about still read as unknown.
  if (kin_.size() <= other.id) kin_.resize(other.id + 1, -1);
  kin_[other.id] = related ? 1 : 0;
  return related;
}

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
      // An int widens, so 3 arrives as 3.0f; the Int case takes no float.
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
      // A call without an argument passes an empty reference.
      if (std::holds_alternative<std::monostate>(in)) return out = Ref<GameObject>(), true;
      return false;
  }
  return false;
}

}  // namespace engine
