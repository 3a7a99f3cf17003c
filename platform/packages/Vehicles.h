#pragma once
// The vehicle package's shared state: how the player steers on a phone (one choice for the
// whole package, outliving any settings panel) and which car is the player's.
#include "platform/core/World.h"

namespace engine {

class Vehicle;

enum class MobileControlType { TouchScreen, Gyro, SteeringWheel };

class Vehicles : public WorldSystem {
 public:
  explicit Vehicles(World& world) : world_(world) {}
  static Vehicles& of(World& world) { return world.system<Vehicles>(); }

  MobileControlType mobileControlType() const { return controlType_; }
  void setMobileControlType(MobileControlType type) { controlType_ = type; }

  // The car set with setActivePlayerVehicle while it lives; otherwise the first car in
  // play marked `playerVehicle`, shown or hidden. Null when there is none.
  Vehicle* activePlayerVehicle();
  void setActivePlayerVehicle(Vehicle* vehicle);

  // Semi-automatic gear of the active player vehicle; without one, a console line and
  // nothing else (false).
  bool setSemiAutomaticGear(bool on);

 private:
  World& world_;
  MobileControlType controlType_ = MobileControlType::TouchScreen;
  Ref<Vehicle> active_;
};

}  // namespace engine
