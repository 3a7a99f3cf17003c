#include "rpg/fighters/ai/PatrollingAi.h"

#include "common/animation/ModelAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/ai/Wandering.h"

using namespace engine;

namespace rpg {

void PatrollingAi::Fields(FieldVisitor& v) {
  v.field("speed", speed);
  v.field("ai", ai);
  v.field("state", state, kWalks);
  v.field("movingAnimation", movingAnimation);
  v.field("idleAnimation", idleAnimation);
  v.field("mainModel", mainModel);
  v.field("idleDuration", idleDuration);
  v.field("moveDuration", moveDuration);
  v.field("wait", wait);
  v.field("useMecanim", useMecanim);
  v.field("animator", animator);
}

void PatrollingAi::Start() {
  ai = Ref<AIset>(getComponent<AIset>());
  if (!ai) {
    world().console().log(gameObject().name() + ": PatrollingAi without AIset; it does not wander");
    return;
  }
  mainModel = ai->mainModel;
  useMecanim = ai->useMecanim;
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
  movingAnimation = ai->movingAnimation;
  idleAnimation = ai->idleAnimation;
  if (useMecanim) animator = ai->animator;
  common::findMachine(useMecanim, animator, *mainModel);
}

void PatrollingAi::Update() {
  const AIset* a = ai.get();
  // Leaving before the timer keeps `state` and `wait` as they were: an enemy woken 1 s into a 3 s
  // walk still has 2 s to walk when it is Idle again.
  if (!a || a->followState != common::AIState::Idle) return;
  if (state == kWalking) wandering::walkForward(*this, speed);
  // RandomTurning sets `wait` to 0, so with a positive moveDuration the check below cannot end the
  // new walk in the same frame.
  if (wait >= idleDuration && state == kStanding) RandomTurning();
  if (wait >= moveDuration && state == kWalking) {
    wandering::animateWalk(useMecanim, animator.get(), mainModel.get(), idleAnimation, false);
    state = kStanding;
    wait = 0;
  }
  wait += world().time().deltaTime();
}

void PatrollingAi::RandomTurning() {
  wandering::turnRandomly(*this);
  wandering::animateWalk(useMecanim, animator.get(), mainModel.get(), movingAnimation, true);
  state = kWalking;
  wait = 0;
}

}  // namespace rpg
