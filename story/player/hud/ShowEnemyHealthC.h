#pragma once
// On the story player: the shared enemy bar of the enemy last hit.
#include "common/hud/EnemyHealthCore.h"

namespace story {

class ShowEnemyHealthC : public common::EnemyHealthCore {
 public:
  static constexpr const char* kTypeName = "ShowEnemyHealthC";
};

}  // namespace story
