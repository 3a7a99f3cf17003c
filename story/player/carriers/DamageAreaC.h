#pragma once
// A fixed story zone that hurts the player on each entry: the shared zone rule.
#include "common/fighters/carriers/DamageAreaCore.h"

namespace story {

class DamageAreaC : public common::DamageAreaCore {
 public:
  static constexpr const char* kTypeName = "DamageAreaC";
};

}  // namespace story
