#pragma once
// What the player's state-machine animation offers the other player parts: the animator of
// the model shown now, and playing a state by name. It is the shared state-machine
// animation of both games; the component that animates the story player derives from it,
// and the stat block and the HUD holder find it on the player object by this type.
#include "common/animation/MecanimAnimationCore.h"

namespace engine {
class Animator;
}

namespace story {

class StateMachineAnimation : public common::MecanimAnimationCore {
 public:
  static constexpr const char* kTypeName = "StateMachineAnimation";

  // Null while no model's animator is bound.
  engine::Animator* boundAnimator() const { return animator.get(); }
};

}  // namespace story
