#include "platform/packages/Vehicle.h"

namespace engine {

void Vehicle::Describe(TypeBuilder<Vehicle>& t) {
  t.op("StartEngine", &Vehicle::StartEngine).op("KillEngine", &Vehicle::KillEngine);
}

void Vehicle::Fields(FieldVisitor& v) {
  v.field("playerVehicle", playerVehicle);
  v.field("engineRunning", engineRunning);
  v.field("semiAutomaticGear", semiAutomaticGear);
}

}  // namespace engine
