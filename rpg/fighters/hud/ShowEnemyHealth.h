#pragma once
// On the player: the shared enemy bar, reading the role-playing stat block of the enemy
// last hit.
#include "common/hud/EnemyHealthCore.h"

namespace rpg {

class ShowEnemyHealth : public common::EnemyHealthCore {
 public:
  static constexpr const char* kTypeName = "ShowEnemyHealth";

 protected:
  const common::StatBlock* statsOf(const engine::GameObject& enemy) const override;
};

}  // namespace rpg
