#pragma once
// On the role-playing player: the shared enemy bar of the enemy last hit.
#include "common/hud/EnemyHealthCore.h"

namespace rpg {

class ShowEnemyHealth : public common::EnemyHealthCore {
 public:
  static constexpr const char* kTypeName = "ShowEnemyHealth";
};

}  // namespace rpg
