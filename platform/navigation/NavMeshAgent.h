#pragma once
// A character walked over the navigation mesh by the crowd (see Navigation.h). Give it a
// destination; it plans a path, walks it at up to `speed` (speeding up and slowing down by
// `acceleration`), steers round the other agents, turns to where it walks, and stops once
// the path left is no longer than `stoppingDistance`.
//  - pathPending(): a destination was given and its path is not planned yet (it is planned
//    at the next navigation update). A new destination on the polygon of the current one
//    moves the goal of the path at once and leaves nothing pending.
//  - remainingDistance(): the length of the path still to walk (to the nearest reachable
//    point when the destination cannot be reached); 0 without a destination, infinity while
//    the path is pending or the agent is off the mesh.
//  - Disabled (or its object hidden), the agent leaves the crowd and stands; enabled again
//    it joins where its object stands and walks on to the destination it had.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Navigation;
namespace detail {
class NavCrowd;
}

class NavMeshAgent : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshAgent";
  static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

  float speed = 3.5f;         // units per second
  float acceleration = 8;     // units per second per second
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;

  // False when the agent is off the mesh or nothing of the mesh is near `target`; the old
  // destination is dropped then.
  bool setDestination(Vec3 target);
  // Drops the destination; the agent slows down and stands.
  void resetPath();
  bool hasDestination() const { return hasDestination_; }
  Vec3 destination() const { return destination_; }
  bool pathPending() const;
  float remainingDistance() const;
  bool isOnNavMesh() const { return slot_ >= 0; }
  Vec3 velocity() const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::NavCrowd;
  Navigation& navigation() const;

  int slot_ = -1;  // the crowd's index while it walks in the crowd
  bool hasDestination_ = false;
  bool arrived_ = false;  // standing within the stopping distance
  Vec3 destination_{0, 0, 0};
  Vec3 lastPlaced_{0, 0, 0};  // where the crowd last put the object, to tell a teleport
};

}  // namespace engine
