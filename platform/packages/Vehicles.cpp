#include "platform/packages/Vehicles.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/packages/Vehicle.h"

namespace engine {

Vehicle* Vehicles::activePlayerVehicle() {
  if (Vehicle* v = active_.get(); v && !v->destroying()) return v;
  for (Component* c : world_.componentsOfType(typeOf<Vehicle>())) {
    auto* v = static_cast<Vehicle*>(c);
    if (v->playerVehicle && !v->destroying()) return v;
  }
  return nullptr;
}

void Vehicles::setActivePlayerVehicle(Vehicle* vehicle) { active_ = Ref<Vehicle>(vehicle); }

bool Vehicles::setSemiAutomaticGear(bool on) {
  Vehicle* v = activePlayerVehicle();
  if (!v) {
    world_.console().log("No active player vehicle: semi-automatic gear not changed");
    return false;
  }
  v->semiAutomaticGear = on;
  return true;
}

}  // namespace engine
