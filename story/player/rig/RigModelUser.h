#pragma once
// A component on the player rig that works on the character model being shown: the rig's
// animation controller plays that model's state machine, its attack controller treats it as
// the main model. ChangePlayer hands every newly shown model to each of them, so the rig
// needs no list of who they are.
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace story {

class RigModelUser {
 public:
  virtual ~RigModelUser() = default;
  // `animator` is the model's own state machine, null when it has none.
  virtual void useRigModel(engine::GameObject& model, engine::Animator* animator) = 0;
};

}  // namespace story
