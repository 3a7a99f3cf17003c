#include "rpg/fighters/ai/NpcPatrolling.h"

#include "common/animation/ModelAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "rpg/fighters/ai/Wandering.h"

using namespace engine;

namespace rpg {

void NpcPatrolling::Fields(FieldVisitor& v) {
  v.field("waypoints", waypoints);
  v.field("speed", speed);
  v.field("state", state, kWalks);
  v.field("movingAnimation", movingAnimation);
  v.field("idleAnimation", idleAnimation);
  v.field("mainModel", mainModel);
  v.field("idleDuration", idleDuration);
  v.field("moveDuration", moveDuration);
  v.field("wait", wait);
  v.field("useMecanim", useMecanim);
  v.field("animator", animator);
  v.field("freeze", freeze);
  v.field("headToPoint", headToPoint);
  v.field("distance", distance);
}

void NpcPatrolling::Start() {
  wandering::prepareWaypoints(*this, waypoints);
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
  common::findMachine(useMecanim, animator, *mainModel);
}

Vec3 NpcPatrolling::GetDestination() const {
  const GameObject* point = headToPoint.get();
  return wandering::atOwnHeight(*this, point ? point->transform().position() : transform().position());
}

void NpcPatrolling::Update() {
  // This return also skips the timer at the end, so a frozen character later continues with the
  // same `wait`.
  if (freeze) return;
  if (state > kStanding) wandering::walkForward(*this, speed);
  // With idleDuration 2 and frames of 0.5 s, `wait` reads 0, 0.5, 1, 1.5 and 2, so the walk begins
  // on the fifth frame.
  if (wait >= idleDuration && state == kStanding) {
    if (wandering::walksWaypoints(waypoints)) RandomWaypoint();
    else RandomTurning();
  }
  // A waypoint walk begun just above already reaches the branch below, so the character faces its
  // goal before its first step in the next frame.
  if (state == kWandering && wait >= moveDuration) {
    stand();
  } else if (state == kToWaypoint) {
    // A waypoint removed on the way ends the walk where the character is.
    distance = headToPoint ? wandering::facePoint(*this, GetDestination()) : 0;
    if (distance <= wandering::kArrived) stand();
  }
  wait += world().time().deltaTime();
}

void NpcPatrolling::stand() {
  wandering::animateWalk(useMecanim, animator.get(), mainModel.get(), idleAnimation, false);
  state = kStanding;
  wait = 0;
}

void NpcPatrolling::RandomTurning() {
  wandering::turnRandomly(*this);
  wandering::animateWalk(useMecanim, animator.get(), mainModel.get(), movingAnimation, true);
  state = kWandering;
  wait = 0;
}

// The pick may be the point the character stands on, or one destroyed since Start; either way
// Update ends the walk in the same frame and another idle period follows.
void NpcPatrolling::RandomWaypoint() {
  const int pick = world().random().range(0, static_cast<int>(waypoints.size()));
  headToPoint = waypoints[static_cast<std::size_t>(pick)];
  wandering::animateWalk(useMecanim, animator.get(), mainModel.get(), movingAnimation, true);
  state = kToWaypoint;
  wait = 0;
}

}  // namespace rpg
