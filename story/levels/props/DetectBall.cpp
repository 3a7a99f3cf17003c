/*
 * Passes each trigger entry by an object tagged "ball" to byname::action as "ChangeFootBallPlayer"
 * and ignores the rest.
 */
#include "story/levels/props/DetectBall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "story/levels/triggers/ByName.h"

namespace story {

void DetectBall::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("ball")) byname::action(world(), "ChangeFootBallPlayer");
}

}  // namespace story
