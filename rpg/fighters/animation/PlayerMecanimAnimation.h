#pragma once
// The role-playing player animated by a state machine: the shared parameter feed and
// state calls. The stat block's stun and webbed-up states reach PlayAnim by message.
#include "common/animation/MecanimAnimationCore.h"

namespace rpg {

class PlayerMecanimAnimation : public common::MecanimAnimationCore {
 public:
  static constexpr const char* kTypeName = "PlayerMecanimAnimation";
  static void Describe(engine::TypeBuilder<PlayerMecanimAnimation>& t);
};

}  // namespace rpg
