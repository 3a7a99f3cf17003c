#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Simulation.h"

namespace engine {

namespace {
std::uint32_t nextSerial() {
  static std::uint32_t counter = 0;
  return ++counter;
}
}  // namespace

bool Bounds::contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Boxes that share only a face intersect: 0..1 and 1..2 on an axis pass.
bool Bounds::intersects(const Bounds& o) const {
  const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

Collider::Collider() : serial_(nextSerial()) {}

Collider::~Collider() { leaveSimulation(); }

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (sim_) sim_->triggerChanged(*this);
}

void Collider::setCollisionMask(int layers) {
  collisionMask_ = layers;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (sim_) sim_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // In the simulation the part already knows its body. Otherwise the walk starts at the collider's
  // own object, so the nearest body wins.
  if (part_) return part_->attached;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (sim_) return sim_->bounds(*this);
  return {transform().position(), {0, 0, 0}};
}

void Collider::Fields(FieldVisitor& v) {
  v.field("isTrigger", isTrigger_);
  v.field("collisionMask", collisionMask_);
  // A visitor may have written any field of the collider.
  shapeChanged();
}

void Collider::OnEnable() { world().system<Physics>().simulation().addCollider(*this); }

void Collider::OnDisable() { leaveSimulation(); }

void Collider::OnDestroy() {
  leaveSimulation();
  // Ignored pairs survive a disable, so they are dropped here and not in leaveSimulation.
  if (auto* physics = world().findSystem<Physics>()) physics->simulation().forgetIgnores(*this);
}

void Collider::leaveSimulation() {
  if (sim_) sim_->removeCollider(*this);
}

}  // namespace engine
