#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/Simulation.h"

namespace engine {

Rigidbody::~Rigidbody() { leaveSimulation(); }

float Rigidbody::effectiveMass() const { return mass_ > 0 && std::isfinite(mass_) ? mass_ : 1.0f; }

void Rigidbody::changed() {
  if (sim_) sim_->bodyChanged(*this);
}

void Rigidbody::setMass(float kg) {
  mass_ = kg;
  changed();
}
void Rigidbody::setDrag(float drag) {
  drag_ = drag;
  changed();
}
void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  changed();
}
void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  changed();
}
void Rigidbody::setKinematic(bool on) {
  isKinematic_ = on;
  changed();
}
void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  changed();
}
Vec3 Rigidbody::velocity() const { return sim_ && !velocitySet_ ? sim_->velocity(*this) : velocity_; }
void Rigidbody::setVelocity(Vec3 velocity) {
  velocity_ = velocity;
  velocitySet_ = true;
  changed();
}
Vec3 Rigidbody::angularVelocity() const {
  return sim_ && !angularVelocitySet_ ? sim_->angularVelocity(*this) : angularVelocity_;
}
void Rigidbody::setAngularVelocity(Vec3 velocity) {
  angularVelocity_ = velocity;
  angularVelocitySet_ = true;
  changed();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (!sim_ || isKinematic_) return;
  if (!math::finite(force)) {
    sim_->warnOnce(*this, "was given a force that is not a number; it is ignored");
    return;
  }
  // Frozen axes take nothing.
  auto free = [&](RigidbodyConstraints axis) { return hasFlag(constraints_, axis) ? 0.0f : 1.0f; };
  const Vec3 open{free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                  free(RigidbodyConstraints::FreezePositionZ)};
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * effectiveMass(); break;
    case ForceMode::Impulse: setVelocity(velocity() + force / effectiveMass() * open); return;
    case ForceMode::VelocityChange: setVelocity(velocity() + force * open); return;
  }
  changed();
}

void Rigidbody::addExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  if (!sim_ || isKinematic_) return;
  if (!std::isfinite(strength) || !math::finite(centre) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    sim_->warnOnce(*this, "was given an explosion with a value that is not a number; it is ignored");
    return;
  }
  const Vec3 body = worldCenterOfMass();
  const float d = math::distance(body, centre);
  if (radius > 0 && d > radius) return;
  const float falloff = radius > 0 ? 1 - d / radius : 1;
  // The line runs from a point below the centre, so the blast also lifts.
  Vec3 dir = math::normalized(body - (centre - math::kUp * upwardsModifier));
  if (dir == Vec3(0)) dir = math::kUp;
  addForce(dir * (strength * falloff), mode);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return sim_ ? sim_->centerOfMass(*this) : transform().position();
}

bool Rigidbody::isSleeping() const { return sim_ && sim_->sleeping(*this); }

void Rigidbody::wakeUp() {
  if (sim_) sim_->wake(*this);
}

void Rigidbody::Fields(FieldVisitor& v) {
  v.field("mass", mass_);
  v.field("drag", drag_);
  v.field("angularDrag", angularDrag_);
  v.field("useGravity", useGravity_);
  v.field("isKinematic", isKinematic_);
  int flags = static_cast<int>(constraints_);
  v.field("constraints", flags);
  constraints_ = static_cast<RigidbodyConstraints>(flags);
  // A visitor may have written any of them.
  changed();
}

void Rigidbody::OnEnable() { world().system<Physics>().simulation().addBody(*this); }

void Rigidbody::OnDisable() { leaveSimulation(); }

void Rigidbody::OnDestroy() { leaveSimulation(); }

void Rigidbody::leaveSimulation() {
  // Reached from OnDisable, OnDestroy and the destructor, so it may be called for a body that has
  // already left; a null sim_ makes that harmless.
  if (sim_) sim_->removeBody(*this);
}

}  // namespace engine
