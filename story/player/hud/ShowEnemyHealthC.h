#pragma once
// On the story player: the shared enemy bar, reading the story stat block of the enemy
// last hit.
#include "common/hud/EnemyHealthCore.h"

namespace story {

class ShowEnemyHealthC : public common::EnemyHealthCore {
 public:
  static constexpr const char* kTypeName = "ShowEnemyHealthC";

 protected:
  const common::StatBlock* statsOf(const engine::GameObject& enemy) const override;
};

}  // namespace story
