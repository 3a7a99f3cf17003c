#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Simulation.h"

namespace engine {

// Null has two meanings: the collider is gone, or it has no body. gameObject() is null only for
// the first.
Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

Physics::Physics(World& world) : sim_(std::make_unique<detail::Simulation>(world)) {}

// Defined here because unique_ptr needs the full Simulation type to delete it, and the header only
// declares that type.
Physics::~Physics() = default;

Vec3 Physics::gravity() const { return sim_->gravity(); }
void Physics::setGravity(Vec3 gravity) { sim_->setGravity(gravity); }

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggers triggers) {
  // The direction is passed on at whatever length the caller gave; nothing here normalizes it.
  return sim_->raycast({origin, direction, maxDistance, layerMask, triggers}, &hit);
}

bool Physics::raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, QueryTriggers triggers) {
  return sim_->raycast({ray.origin, ray.direction, maxDistance, layerMask, triggers}, &hit);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers triggers) {
  return sim_->raycast({origin, direction, maxDistance, layerMask, triggers}, nullptr);
}

bool Physics::raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
  return sim_->raycast({ray.origin, ray.direction, maxDistance, layerMask, triggers}, nullptr);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
  return sim_->raycastAll({ray.origin, ray.direction, maxDistance, layerMask, triggers});
}

bool Physics::linecast(Vec3 start, Vec3 end, int layerMask, RaycastHit& hit, QueryTriggers triggers) {
  // The direction is not of unit length, so the reach is given separately: from (0,0,0) to (0,0,4)
  // the direction is (0,0,4) and the distance 4. Equal points give a zero direction and a zero
  // distance.
  return sim_->raycast({start, end - start, math::distance(start, end), layerMask, triggers}, &hit);
}

bool Physics::linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggers triggers) {
  return sim_->raycast({start, end - start, math::distance(start, end), layerMask, triggers}, nullptr);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, int layerMask, QueryTriggers triggers) {
  // These are plain pointers, unlike the Ref in a RaycastHit, so they must not be used after their
  // colliders are destroyed.
  return sim_->overlapSphere(centre, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, std::span<Collider* const> among) {
  return sim_->overlapSphere(centre, radius, among);
}

// Entries are cleared again by Collider::OnDestroy, through forgetIgnores.
void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) { sim_->ignore(a, b, ignore); }

bool Physics::isIgnoringCollision(const Collider& a, const Collider& b) const { return sim_->ignoring(a, b); }

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) { sim_->ignoreLayers(layerA, layerB, ignore); }

bool Physics::isIgnoringLayerCollision(int layerA, int layerB) const { return sim_->ignoringLayers(layerA, layerB); }

void Physics::fixedStep(float dt) { sim_->step(dt); }

}  // namespace engine
