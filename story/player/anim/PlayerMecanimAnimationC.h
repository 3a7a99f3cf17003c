#pragma once
// The story player animated by a state machine: the shared parameter feed and state calls,
// on the state machine of the model the rig shows now (the rig hands over each new model
// with its animator). Without a bound animator it still copies the attack controller's
// casting and knock-back flags each frame.
#include "story/player/anim/StateMachineAnimation.h"
#include "story/player/rig/RigModelUser.h"

namespace story {

class PlayerMecanimAnimationC : public StateMachineAnimation, public RigModelUser {
 public:
  static constexpr const char* kTypeName = "PlayerMecanimAnimationC";
  static void Describe(engine::TypeBuilder<PlayerMecanimAnimationC>& t);

  void useRigModel(engine::GameObject& model, engine::Animator* modelAnimator) override;
};

}  // namespace story
