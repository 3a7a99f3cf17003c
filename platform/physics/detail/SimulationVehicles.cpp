// Wheels on bodies: Bullet's raycast vehicle, its suspension rays answered by the physics
// world's own ray query so they see the ground planes and skip triggers like every query.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/Simulation.h"

namespace engine::detail {

namespace {

constexpr int kWheelCount = 4;  // front left, front right, rear left, rear right
// The springs may push with up to this many times the body's weight: enough for any
// landing, and a bound on what a bad tuning can do.
constexpr float kMaxSpringLoad = 20;
constexpr float kStandardGravity = 9.81f;  // m/s², the load measure in zero gravity

class WheelRays : public btVehicleRaycaster {
 public:
  WheelRays(Simulation& sim, const VehicleBody& owner, const Rigidbody& chassis, btRigidBody& chassisObject)
      : sim_(sim), owner_(owner), chassis_(chassis), chassisObject_(chassisObject) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const btVector3 along = to - from;
    const float length = along.length();
    const Simulation::RayQuery q{vec(from), vec(along), length, owner_.groundMask, QueryTriggers::Ignore};
    for (const RaycastHit& h : sim_.raycastAll(q)) {
      const Collider* c = h.collider.get();
      if (!c || c->attachedRigidbody() == &chassis_ || dynamic_cast<const CharacterController*>(c)) continue;
      result.m_hitPointInWorld = bt(h.point);
      result.m_hitNormalInWorld = bt(h.normal);
      result.m_distFraction = h.distance / length;
      // Bullet only asks whether something was hit; it grips what it meets as fixed ground.
      return &chassisObject_;
    }
    return nullptr;
  }

 private:
  Simulation& sim_;
  const VehicleBody& owner_;
  const Rigidbody& chassis_;
  btRigidBody& chassisObject_;
};

// Axle point of wheel i in the object's frame.
Vec3 axlePoint(const VehicleBody& v, int i) {
  const float x = i % 2 == 0 ? -v.halfTrack : v.halfTrack;
  const float z = i < 2 ? v.frontAxle : -v.rearAxle;
  return {x, v.axleHeight, z};
}

}  // namespace

void Simulation::addWheels(VehicleBody& v) {
  if (v.wheels_) return;
  auto w = std::make_unique<Wheels>();
  w->owner = &v;
  w->index = wheels_.size();
  v.wheels_ = w.get();
  v.sim_ = this;
  wheels_.push_back(std::move(w));
}

void Simulation::removeWheels(VehicleBody& v) {
  Wheels* w = v.wheels_;
  if (!w) return;
  v.wheels_ = nullptr;
  v.sim_ = nullptr;
  const std::size_t i = w->index;
  if (i + 1 != wheels_.size()) {
    std::swap(wheels_[i], wheels_.back());
    wheels_[i]->index = i;
  }
  wheels_.pop_back();
}

bool Simulation::wheelSetupUsable(Wheels& w) {
  const VehicleBody& v = *w.owner;
  const float values[] = {v.halfTrack, v.frontAxle, v.rearAxle, v.axleHeight, v.wheelRadius, v.suspensionRest,
                          v.suspensionStiffness, v.dampingCompression, v.dampingRelaxation, v.frictionSlip,
                          v.rollInfluence};
  bool ok = v.wheelRadius > 0 && v.suspensionRest >= 0 && v.suspensionStiffness >= 0 && v.dampingCompression >= 0 &&
            v.dampingRelaxation >= 0 && v.frictionSlip >= 0;
  for (float x : values) ok = ok && std::isfinite(x);
  if (!ok && !w.reportedSetup)
    warn(v, "has a wheel setup that cannot carry it (a radius that is not positive, a negative spring or grip, "
            "or a value that is not a number); its wheels are off");
  w.reportedSetup = !ok;
  return ok;
}

void Simulation::buildWheels(Wheels& w, Body& b) {
  w.vehicle.reset();
  w.rays = std::make_unique<WheelRays>(*this, *w.owner, *b.rb, *b.object);
  btRaycastVehicle::btVehicleTuning tuning;
  w.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.object.get(), w.rays.get());
  w.vehicle->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z
  for (int i = 0; i < kWheelCount; ++i)
    w.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0, 1, tuning, i < 2);
  w.chassis = b.serial;
}

void Simulation::driveWheels(float dt) {
  for (auto& wp : wheels_) {
    Wheels& w = *wp;
    VehicleBody& v = *w.owner;
    Rigidbody* rb = v.getComponent<Rigidbody>();
    Body* b = rb ? rb->body_ : nullptr;
    if (!b || !b->inWorld || b->kinematic || !wheelSetupUsable(w)) {
      w.vehicle.reset();
      w.chassis = 0;
      v.wheelsOnGround_ = 0;
      continue;
    }
    if (w.chassis != b->serial || !w.vehicle) buildWheels(w, *b);
    btRaycastVehicle& car = *w.vehicle;
    // The layout is in the object's frame; Bullet's wheels hang from the body's frame.
    const btTransform toBody = b->offset.inverse();
    const float springLimit = kMaxSpringLoad * b->mass * std::max(math::length(gravity_), kStandardGravity);
    const float steer = v.steering_ * std::numbers::pi_v<float> / 180;
    for (int i = 0; i < kWheelCount; ++i) {
      btWheelInfo& wheel = car.getWheelInfo(i);
      wheel.m_chassisConnectionPointCS = toBody * bt(axlePoint(v, i));
      wheel.m_wheelsRadius = v.wheelRadius;
      wheel.m_suspensionRestLength1 = v.suspensionRest;
      wheel.m_maxSuspensionTravelCm = v.suspensionRest * 100;
      wheel.m_suspensionStiffness = v.suspensionStiffness;
      wheel.m_wheelsDampingCompression = v.dampingCompression;
      wheel.m_wheelsDampingRelaxation = v.dampingRelaxation;
      wheel.m_frictionSlip = v.frictionSlip;
      wheel.m_rollInfluence = v.rollInfluence;
      wheel.m_maxSuspensionForce = springLimit;
      const bool front = i < 2;
      car.applyEngineForce(front ? 0 : v.engineForce_, i);
      // Bullet's brake is the most it takes from a wheel in one step.
      car.setBrake(v.brake_ * dt, i);
      car.setSteeringValue(front ? steer : 0, i);
    }
    btRigidBody& o = *b->object;
    // A resting car sleeps; driving wakes it. Its wheel count stays as it was.
    if (!o.isActive()) {
      if (v.engineForce_ == 0) continue;
      o.activate(true);
    }
    car.updateVehicle(dt);
    int grounded = 0;
    for (int i = 0; i < kWheelCount; ++i) grounded += car.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    v.wheelsOnGround_ = grounded;
  }
}

}  // namespace engine::detail
