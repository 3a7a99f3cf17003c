#include "platform/packages/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/packages/Vehicles.h"
#include "platform/physics/VehicleBody.h"

namespace engine {

namespace {

// An input axis as a steering share; a value that is not a number counts as centred.
float steerAxis(const Input& input, std::string_view name) {
  const float x = input.getAxis(name);
  return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

void Vehicle::Describe(TypeBuilder<Vehicle>& t) {
  t.op("StartEngine", &Vehicle::StartEngine).op("KillEngine", &Vehicle::KillEngine);
  t.op("ShiftUp", &Vehicle::ShiftUp).op("ShiftDown", &Vehicle::ShiftDown);
  t.op("GasDown", &Vehicle::GasDown).op("GasUp", &Vehicle::GasUp);
  t.op("BrakeDown", &Vehicle::BrakeDown).op("BrakeUp", &Vehicle::BrakeUp);
  t.op("LeftDown", &Vehicle::LeftDown).op("LeftUp", &Vehicle::LeftUp);
  t.op("RightDown", &Vehicle::RightDown).op("RightUp", &Vehicle::RightUp);
}

void Vehicle::Fields(FieldVisitor& v) {
  v.field("playerVehicle", playerVehicle);
  v.field("engineRunning", engineRunning);
  v.field("semiAutomaticGear", semiAutomaticGear);
  v.field("canControl", canControl);
  v.field("maxEngineForce", maxEngineForce);
  v.field("maxBrakeForce", maxBrakeForce);
  v.field("coastBrake", coastBrake);
  v.field("maxSteerAngle", maxSteerAngle);
  v.field("topSpeed", topSpeed);
  v.field("gearCount", gearCount);
}

int Vehicle::gears() const { return std::max(gearCount, 1); }

float Vehicle::gearTopSpeed() const {
  // With topSpeed 40 and 5 gears, first gear reaches 8 m/s and third 24; reverse shares the 8.
  const float first = topSpeed / static_cast<float>(gears());
  return gear_ == kReverse ? first : first * static_cast<float>(gear_);
}

void Vehicle::ShiftUp() {
  // There is no gear 0, so reverse goes straight to first.
  if (gear_ == kReverse)
    gear_ = 1;
  else
    gear_ = std::min(gear_ + 1, gears());
}

void Vehicle::ShiftDown() {
  if (gear_ > 1) {
    --gear_;
    return;
  }
  const VehicleBody* body = getComponent<VehicleBody>();
  // Without a body there is no speed to test, so reverse is let in.
  if (gear_ == 1 && (!body || std::abs(body->forwardSpeed()) < kStandstill)) gear_ = kReverse;
}

void Vehicle::Start() {
  if (gearCount < 1 && !reportedGears_) {
    world().console().log("Vehicle '" + gameObject().name() + "' has " + std::to_string(gearCount) +
                          " gears; it drives with 1");
    reportedGears_ = true;
  }
  if (!getComponent<VehicleBody>())
    world().console().log("Vehicle '" + gameObject().name() + "' has no VehicleBody; it cannot drive");
}

void Vehicle::readControls() {
  // Cleared before the test, so losing control releases pedals and steering in the same frame. The
  // held button flags are kept and count again once control returns.
  throttle_ = brake_ = steer_ = 0;
  if (!canControl) return;
  const Input& in = world().input();
  if (in.getKey("w") || in.getKey("up") || gasHeld_) throttle_ = 1;
  if (in.getKey("s") || in.getKey("down") || brakeHeld_) brake_ = 1;
  if (in.getKey("a") || in.getKey("left")) steer_ -= 1;
  if (in.getKey("d") || in.getKey("right")) steer_ += 1;
  switch (Vehicles::of(world()).mobileControlType()) {
    case MobileControlType::TouchScreen: steer_ += (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f); break;
    case MobileControlType::Gyro: steer_ += steerAxis(in, "Tilt"); break;
    case MobileControlType::SteeringWheel: steer_ += steerAxis(in, "SteeringWheel"); break;
  }
  // Keyboard and phone steering add up: the left key with a full left tilt gives -2, cut here to
  // -1.
  steer_ = std::clamp(steer_, -1.0f, 1.0f);
  if (semiAutomaticGear) {
    if (in.getKeyDown("e")) ShiftUp();
    if (in.getKeyDown("q")) ShiftDown();
  }
}

void Vehicle::chooseGear(float speed) {
  // gearCount can change while driving, so a gear above the new top is pulled down before it is
  // used.
  gear_ = std::clamp(gear_, kReverse, gears());
  if (gear_ == 0) gear_ = 1;
  if (semiAutomaticGear) return;
  const bool standing = std::abs(speed) < kStandstill;
  if (gear_ == kReverse) {
    if (standing && throttle_ > 0) gear_ = 1;
    return;
  }
  // The throttle must be up: with both pedals down at a standstill the gear would otherwise flip
  // between first and reverse on each update.
  if (standing && brake_ > 0 && throttle_ == 0) {
    gear_ = kReverse;
    return;
  }
  const float perGear = topSpeed / static_cast<float>(gears());
  // With 8 m/s per gear, 20 m/s gives 1 + 2, third gear. Rolling backward counts as 0 and gives
  // first.
  const int bySpeed = perGear > 0 ? 1 + static_cast<int>(std::max(speed, 0.0f) / perGear) : 1;
  gear_ = std::clamp(bySpeed, 1, gears());
}

void Vehicle::Update() {
  readControls();
  VehicleBody* body = getComponent<VehicleBody>();
  if (!body) return;
  const float speed = body->forwardSpeed();
  chooseGear(speed);
  // In automatic reverse the pedals swap: the brake drives backward, the throttle brakes.
  float drive = throttle_, stop = brake_;
  if (gear_ == kReverse && !semiAutomaticGear) std::swap(drive, stop);
  const float direction = gear_ == kReverse ? -1.0f : 1.0f;
  // The sign makes speed count along the gear: in reverse, -5 m/s is 5 against the limit, while
  // rolling forward is negative and leaves the engine free to push.
  const bool belowTop = speed * direction < gearTopSpeed();
  const bool driving = engineRunning && drive > 0 && belowTop;
  body->setEngineForce(driving ? direction * drive * maxEngineForce : 0);
  // Still rolling the other way (reverse taken just before the car stood, or the engine
  // off), the drive pedal brakes too rather than letting the car roll on.
  const bool against = speed * direction < 0;
  const float braking = std::max(stop, against ? drive : 0.0f);
  // The coasting brake needs both pedals up. A held drive pedal lifts it even when the engine is
  // off or the gear has reached its top speed.
  body->setBrake(braking > 0 ? braking * maxBrakeForce : (drive > 0 ? 0 : coastBrake));
  body->setSteering(steer_ * maxSteerAngle);
}

}  // namespace engine
