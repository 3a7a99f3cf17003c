#pragma once
// The role-playing player's walking, sprint, stamina and dodge rolls: the shared movement
// on the character motor, nothing added.
#include "common/movement/MovementCore.h"

namespace rpg {

class PlayerInputController : public common::MovementCore {
 public:
  static constexpr const char* kTypeName = "PlayerInputController";
};

}  // namespace rpg
