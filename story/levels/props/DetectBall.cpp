#include "story/levels/props/DetectBall.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/core/World.h"
#include "story/levels/actions/UsefulFunctions.h"

namespace story {

void DetectBall::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("ball")) return;
  if (UsefulFunctions* f = UsefulFunctions::Instance(world())) f->ChangeFootBallPlayer();
  else world().console().log("No UsefulFunctions in the scene; the goal is not counted");
}

}  // namespace story
