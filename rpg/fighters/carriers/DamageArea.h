#pragma once
// A fixed zone that hurts the role-playing player on each entry: the shared zone rule.
#include "common/fighters/carriers/DamageAreaCore.h"

namespace rpg {

class DamageArea : public common::DamageAreaCore {
 public:
  static constexpr const char* kTypeName = "DamageArea";
};

}  // namespace rpg
