#include "platform/physics/VehicleBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Simulation.h"

namespace engine {

VehicleBody::~VehicleBody() { leaveSimulation(); }

// True for a finite value. NaN and both infinities are logged and refused, so the setter keeps its
// previous value.
bool VehicleBody::usable(const char* what, float value) {
  if (std::isfinite(value)) return true;
  world().console().log("Physics: VehicleBody on '" + gameObject().name() + "' was given a " + what +
                        " that is not a number; it is ignored");
  return false;
}

void VehicleBody::setEngineForce(float newtons) {
  if (usable("drive force", newtons)) engineForce_ = newtons;
}

void VehicleBody::setBrake(float newtons) {
  if (usable("brake force", newtons)) brake_ = std::max(newtons, 0.0f);
}

void VehicleBody::setSteering(float degrees) {
  if (usable("steering angle", degrees)) steering_ = degrees;
}

float VehicleBody::forwardSpeed() const {
  const Rigidbody* rb = getComponent<Rigidbody>();
  return rb ? math::dot(rb->velocity(), transform().forward()) : 0.0f;
}

void VehicleBody::Fields(FieldVisitor& v) {
  v.field("halfTrack", halfTrack);
  v.field("frontAxle", frontAxle);
  v.field("rearAxle", rearAxle);
  v.field("axleHeight", axleHeight);
  v.field("wheelRadius", wheelRadius);
  v.field("suspensionRest", suspensionRest);
  v.field("suspensionStiffness", suspensionStiffness);
  v.field("dampingCompression", dampingCompression);
  v.field("dampingRelaxation", dampingRelaxation);
  v.field("frictionSlip", frictionSlip);
  v.field("rollInfluence", rollInfluence);
  v.field("groundMask", groundMask);
}

void VehicleBody::OnEnable() { world().system<Physics>().simulation().addWheels(*this); }

void VehicleBody::OnDisable() { leaveSimulation(); }

void VehicleBody::OnDestroy() { leaveSimulation(); }

// Can run several times for one body, and a null sim_ skips the removal.
void VehicleBody::leaveSimulation() {
  if (sim_) sim_->removeWheels(*this);
  wheelsOnGround_ = 0;
}

}  // namespace engine
