#pragma once
// A car of the vehicle package: its engine switch and its gear handling.
#include "platform/core/Component.h"

namespace engine {

class Vehicle : public Component {
 public:
  static constexpr const char* kTypeName = "Vehicle";
  static void Describe(TypeBuilder<Vehicle>& t);
  void Fields(FieldVisitor& v) override;

  bool playerVehicle = false;  // the car the player drives (see Vehicles)
  bool engineRunning = true;
  bool semiAutomaticGear = false;

  void StartEngine() { engineRunning = true; }
  void KillEngine() { engineRunning = false; }
  void setEngine(bool on) { engineRunning = on; }
};

}  // namespace engine
