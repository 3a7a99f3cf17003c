#pragma once
// Steps the role-playing walkers share (PatrollingAi, NpcPatrolling, PatrollingNPCWaypoint):
// walking forward with the object's character controller, random headings, facing a point
// at the walker's own height, the walk and idle animations, and the usable waypoints.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Component;
}  // namespace engine

namespace rpg::wandering {

inline constexpr float kFade = 0.2f;
inline constexpr float kArrived = 0.2f;  // horizontal distance at which a waypoint is reached
inline constexpr int kHeadings = 360;    // whole degrees of a random heading: 0 to 359

// Moves the object's character controller forward by `speed` × the frame time.
void walkForward(engine::Component& walker, float speed);
// A uniformly random whole-degree heading about the vertical axis; the other angles kept.
void turnRandomly(engine::Component& walker);
// Faces `point` at the walker's own height; returns the horizontal distance to it.
float facePoint(engine::Component& walker, engine::Vec3 point);
// `point`'s x and z at the walker's own height.
engine::Vec3 atOwnHeight(const engine::Component& walker, engine::Vec3 point);

// The walk or idle animation: on a state machine the bool "run"; in clip mode a cross-fade
// to `clip` when it is set.
void animateWalk(bool useMecanim, engine::Animator* animator, engine::GameObject* model, const std::string& clip,
                 bool walking);
// A cross-fade to `clip` on `model`'s clip animation, when both are set.
void crossFadeIfSet(engine::GameObject* model, const std::string& clip);

// Drops empty waypoints (one console line naming how many) and detaches the rest from their
// parents, in place in the world, when at least two remain.
void prepareWaypoints(engine::Component& walker, std::vector<engine::Ref<engine::GameObject>>& waypoints);
// Two or more waypoints make a waypoint walker; with fewer it wanders by random headings.
inline bool walksWaypoints(const std::vector<engine::Ref<engine::GameObject>>& waypoints) {
  return waypoints.size() >= 2;
}

}  // namespace rpg::wandering
