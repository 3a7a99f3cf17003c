#pragma once
// The physics world of a World: world.system<engine::Physics>(). It steps at every fixed
// step (0.02 s of scaled time, so nothing moves at time scale 0) and then delivers that
// step's contacts:
//  - trigger enter, stay and exit when a trigger overlaps another collider, and collision
//    enter when solid colliders meet, to the components of both objects (and of the
//    attached rigid body's object when that is another one);
//  - a pair needs a moving side: a trigger pair a rigid body, kinematic body or character
//    controller, a solid pair a dynamic rigid body;
//  - exits first, then enters, then stays; a collider that leaves (hidden, disabled,
//    destroyed) raises no exit, and one shown over another raises enter at the next step;
//  - an object scheduled for destruction gets no contact after the one being delivered.
// Queries see the colliders as of the last step, plus those added since.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
class Simulation;
}

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Ref<Collider> collider;
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

class Physics : public WorldSystem {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays are cut to this length (longer ones lose precision against the ground).
  static constexpr float kMaxRayLength = 100000;

  explicit Physics(World& world);
  ~Physics() override;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);  // default (0, -9.81, 0)

  // The closest collider on the ray within maxDistance whose layer is in layerMask. A ray
  // that starts inside a collider does not hit that collider.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Collide);
  bool raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Collide);
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, int layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide);
  bool raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide);
  // Every hit on the ray, nearest first (equal distances in creation order).
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  // A ray from start to end.
  bool linecast(Vec3 start, Vec3 end, int layerMask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Collide);
  bool linecast(Vec3 start, Vec3 end, int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders overlapping the sphere, nearest first (by the distance from the centre to the
  // collider's surface, 0 inside it), equal distances in creation order.
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // The same query (every layer, triggers too) asked of the given colliders only: what
  // overlapSphere would return of them, in its order, at the cost of the list rather than of
  // everything in reach.
  std::vector<Collider*> overlapSphere(Vec3 centre, float radius, std::span<Collider* const> among);

  // A pair that ignores each other neither blocks nor raises contacts; a pair touching now
  // stops without an exit. Kept while both colliders exist.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnoringCollision(const Collider& a, const Collider& b) const;
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool isIgnoringLayerCollision(int layerA, int layerB) const;

  void fixedStep(float dt) override;

  // For the physics components; not for game code.
  detail::Simulation& simulation() { return *sim_; }

 private:
  std::unique_ptr<detail::Simulation> sim_;
};

}  // namespace engine
