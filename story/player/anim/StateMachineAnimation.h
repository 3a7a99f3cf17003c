#pragma once
// What the player's state-machine animation offers the other player parts: the animator of
// the model shown now, and playing a state by name. The component that animates the story
// player through a state machine derives from this; the stat block and the HUD holder find
// it on the player object by this type.
#include <string>

#include "platform/core/Component.h"

namespace engine {
class Animator;
}

namespace story {

class StateMachineAnimation : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StateMachineAnimation";

  virtual void PlayAnim(const std::string& anim) = 0;
  // Null while no model's animator is bound.
  virtual engine::Animator* boundAnimator() const = 0;
};

}  // namespace story
