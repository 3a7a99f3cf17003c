#pragma once
// A car of the vehicle package: its engine switch, its gears and the driver's controls,
// driving the VehicleBody (wheels) on its object every frame.
//
// While `canControl`, the driver's controls are read every frame: the keyboard always
// (w or up: throttle, s or down: brake, a/d or left/right: steer, e/q: shift up/down), and
// the phone controls of the package-wide control type (Vehicles): the on-screen hold
// buttons (Gas, Brake, and for touch steering Left and Right), the device's sideways tilt
// on the input axis "Tilt" (gyro), or the on-screen wheel's turn on the input axis
// "SteeringWheel" (steering wheel), each -1 (full left) to 1 (full right).
//
// Gears: -1 is reverse, 1..gearCount forward, gear k good up to topSpeed x k / gearCount
// (reverse up to the first gear's speed); above it the engine stops pushing. Automatic
// gears follow the speed, and braking at a standstill engages reverse, where the brake
// drives backward and the throttle brakes, until the throttle at a standstill takes the
// first gear again. Semi-automatic gears change only when shifted; shifting down from the
// first gear takes reverse at a standstill only. With the engine off nothing drives; the
// brakes and the steering still work.
#include "platform/core/Component.h"

namespace engine {

class VehicleBody;

class Vehicle : public Component {
 public:
  static constexpr const char* kTypeName = "Vehicle";
  static constexpr int kReverse = -1;
  // Below this speed (m/s) the car counts as standing.
  static constexpr float kStandstill = 1;

  static void Describe(TypeBuilder<Vehicle>& t);
  void Fields(FieldVisitor& v) override;

  bool playerVehicle = false;  // the car the player drives (see Vehicles)
  bool engineRunning = true;
  bool semiAutomaticGear = false;
  bool canControl = true;  // reads the driver's controls

  float maxEngineForce = 1500;  // N on each driving wheel at full throttle
  float maxBrakeForce = 3000;   // N on each wheel at full brake
  float coastBrake = 60;        // N on each wheel with neither throttle nor brake
  float maxSteerAngle = 30;     // degrees at full lock
  float topSpeed = 40;          // m/s in the highest gear
  int gearCount = 5;

  void StartEngine() { engineRunning = true; }
  void KillEngine() { engineRunning = false; }
  void setEngine(bool on) { engineRunning = on; }

  int gear() const { return gear_; }
  void ShiftUp();
  void ShiftDown();

  // The on-screen hold buttons.
  void GasDown() { gasHeld_ = true; }
  void GasUp() { gasHeld_ = false; }
  void BrakeDown() { brakeHeld_ = true; }
  void BrakeUp() { brakeHeld_ = false; }
  void LeftDown() { leftHeld_ = true; }
  void LeftUp() { leftHeld_ = false; }
  void RightDown() { rightHeld_ = true; }
  void RightUp() { rightHeld_ = false; }

  // What the controls asked for this frame: throttle and brake 0..1, steer -1..1.
  float throttle() const { return throttle_; }
  float brakeInput() const { return brake_; }
  float steer() const { return steer_; }

  void Start() override;
  void Update() override;

 private:
  void readControls();
  void chooseGear(float speed);
  float gearTopSpeed() const;
  int gears() const;  // gearCount, at least 1

  int gear_ = 1;
  float throttle_ = 0, brake_ = 0, steer_ = 0;
  bool gasHeld_ = false, brakeHeld_ = false, leftHeld_ = false, rightHeld_ = false;
  bool reportedGears_ = false;
};

}  // namespace engine
