#include "rpg/fighters/ai/PatrollingNPCWaypoint.h"

#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "rpg/fighters/ai/Wandering.h"

using namespace engine;

namespace rpg {

void PatrollingNPCWaypoint::Fields(FieldVisitor& v) {
  v.field("waypoints", waypoints);
  v.field("speed", speed);
  v.field("state", state, kWalks);
  v.field("movingAnimation", movingAnimation);
  v.field("idleAnimation", idleAnimation);
  v.field("mainModel", mainModel);
  v.field("idleDuration", idleDuration);
  v.field("moveDuration", moveDuration);
  v.field("waitDuration", waitDuration);
  v.field("wait", wait);
  v.field("freeze", freeze);
  v.field("headToPoint", headToPoint);
  v.field("distance", distance);
  v.field("randomWaypoints", randomWaypoints);
  v.field("step", step);
}

void PatrollingNPCWaypoint::Start() {
  wandering::prepareWaypoints(*this, waypoints);
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
}

Vec3 PatrollingNPCWaypoint::GetDestination() const {
  const GameObject* point = headToPoint.get();
  // With no point to head to, the destination is the character's own position.
  return wandering::atOwnHeight(*this, point ? point->transform().position() : transform().position());
}

void PatrollingNPCWaypoint::Update() {
  // The timer stops too, so a pause or heading walk goes on from the same moment once `freeze` is
  // off.
  if (freeze) return;
  if (state > kStanding) wandering::walkForward(*this, speed);
  // For the first pause `waitDuration` still has its field value; later ones use the time drawn in
  // stand().
  if (wait >= waitDuration && state == kStanding) {
    if (!wandering::walksWaypoints(waypoints)) RandomTurning();
    else if (randomWaypoints) RandomWaypoint();
    else WaypointStep();
  }
  // Heading walks end by time. Waypoint walks have no time limit and go on until the point is near
  // or gone.
  if (state == kWandering && wait >= waitDuration) {
    stand();
  } else if (state == kToWaypoint) {
    // A waypoint removed on the way ends the walk where the character is.
    distance = headToPoint ? wandering::facePoint(*this, GetDestination()) : 0;
    if (distance <= wandering::kArrived) stand();
  }
  wait += world().time().deltaTime();
}

void PatrollingNPCWaypoint::stand() {
  wandering::crossFadeIfSet(mainModel.get(), idleAnimation);
  wait = 0;
  // Drawn at the start of the pause and then kept: with the default 1.5 to 2.5, one pause may last
  // 1.7 s and the next 2.3 s.
  waitDuration = world().random().range(idleDuration.x, idleDuration.y);
  state = kStanding;
}

void PatrollingNPCWaypoint::RandomTurning() {
  wandering::turnRandomly(*this);
  wandering::crossFadeIfSet(mainModel.get(), movingAnimation);
  wait = 0;
  waitDuration = world().random().range(moveDuration.x, moveDuration.y);
  state = kWandering;
}

// Leaves `waitDuration` alone, since arrival ends this walk and stand() then draws a new value.
void PatrollingNPCWaypoint::RandomWaypoint() {
  const int pick = world().random().range(0, static_cast<int>(waypoints.size()));
  headToPoint = waypoints[static_cast<std::size_t>(pick)];
  wandering::crossFadeIfSet(mainModel.get(), movingAnimation);
  state = kToWaypoint;
  wait = 0;
}

void PatrollingNPCWaypoint::WaypointStep() {
  const int count = static_cast<int>(waypoints.size());
  // `step` can come from scene data, and Start may have shortened the list: step 2 is valid for
  // three slots, but out of range once an empty one is dropped.
  if (step < 0 || step >= count) {
    world().console().log(gameObject().name() + ": waypoint step " + std::to_string(step) + " is out of range (" +
                          std::to_string(count) + " waypoints); starting again at 0");
    step = 0;
  }
  headToPoint = waypoints[static_cast<std::size_t>(step)];
  wandering::crossFadeIfSet(mainModel.get(), movingAnimation);
  wait = 0;
  state = kToWaypoint;
  // Advanced when the walk starts, so `step` names the next goal, not the current one. With three
  // waypoints it runs 0, 1, 2 and back to 0.
  step = step + 1 < count ? step + 1 : 0;
}

}  // namespace rpg
