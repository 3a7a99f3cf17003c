#include "story/player/vehicle/CarControlPanel.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/packages/Vehicles.h"

using namespace engine;

namespace story {

// These operations are registered by name, so renaming a method here means keeping its string in
// step with whatever refers to it.
void CarControlPanel::Describe(TypeBuilder<CarControlPanel>& t) {
  t.op("Settingbtn", &CarControlPanel::Settingbtn)
      .op("Select_ControlMode", &CarControlPanel::Select_ControlMode)
      .op("Select_GearMode", &CarControlPanel::Select_GearMode)
      .op("UseTouchMode", &CarControlPanel::UseTouchMode)
      .op("UseTiltMode", &CarControlPanel::UseTiltMode)
      .op("UseSteeringMode", &CarControlPanel::UseSteeringMode)
      .op("UseAutoGear", &CarControlPanel::UseAutoGear)
      .op("UseSemiAutoGear", &CarControlPanel::UseSemiAutoGear);
}

void CarControlPanel::Fields(FieldVisitor& v) {
  v.field("controlMode", controlMode, 3);
  v.field("gearMode", gearMode, 2);
  v.field("controltypepanel", controltypepanel);
  v.field("Gear", Gear);
}

void CarControlPanel::Start() {
  if (GameObject* panel = controltypepanel.get()) panel->setActive(false);
  // Compared as integers because an enum field filled from scene data can hold a number that
  // matches no enumerator, such as 3 for controlMode.
  const int mode = static_cast<int>(controlMode), gears = static_cast<int>(gearMode);
  if (mode < 0 || mode > 2) {
    world().console().log("CarControlPanel: control mode " + std::to_string(mode) + " is not one of 0..2; using Touch");
    controlMode = ControlMode::Touch;
  }
  if (gears < 0 || gears > 1) {
    world().console().log("CarControlPanel: gear mode " + std::to_string(gears) + " is not one of 0..1; using Auto");
    gearMode = GearMode::Auto;
  }
  // Comes after the range checks, so that the corrected mode is the one applied.
  useMode(controlMode);
  if (gearMode == GearMode::Auto) {
    showGear(false);
  } else {
    showGear(true);
    // The gear control is already visible while the routine waits; only the switch of the gears
    // themselves is delayed.
    startRoutine(semiAutoSoon());
  }
}

Routine CarControlPanel::semiAutoSoon() {
  co_await WaitSeconds{kGearDelay};
  Vehicles::of(world()).setSemiAutomaticGear(true);
}

void CarControlPanel::showPanel() {
  if (GameObject* panel = controltypepanel.get()) panel->setActive(true);
}

void CarControlPanel::showGear(bool shown) {
  if (GameObject* gear = Gear.get()) gear->setActive(shown);
}

void CarControlPanel::useMode(ControlMode mode) {
  // Touch is the starting value, so a mode that is neither Tilt nor Steering also ends as
  // TouchScreen.
  MobileControlType type = MobileControlType::TouchScreen;
  if (mode == ControlMode::Tilt) type = MobileControlType::Gyro;
  if (mode == ControlMode::Steering) type = MobileControlType::SteeringWheel;
  Vehicles::of(world()).setMobileControlType(type);
}

void CarControlPanel::UseTouchMode() {
  useMode(ControlMode::Touch);
  if (GameObject* panel = controltypepanel.get()) panel->setActive(false);
}

void CarControlPanel::UseTiltMode() {
  useMode(ControlMode::Tilt);
  if (GameObject* panel = controltypepanel.get()) panel->setActive(false);
}

void CarControlPanel::UseSteeringMode() {
  useMode(ControlMode::Steering);
  if (GameObject* panel = controltypepanel.get()) panel->setActive(false);
}

void CarControlPanel::UseAutoGear() {
  Vehicles::of(world()).setSemiAutomaticGear(false);
  showGear(false);
}

void CarControlPanel::UseSemiAutoGear() {
  // Takes effect at once, without the delay that Start uses.
  Vehicles::of(world()).setSemiAutomaticGear(true);
  showGear(true);
}

}  // namespace story
