#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/packages/Vehicle.h"
#include "platform/packages/Vehicles.h"
#include "story/player/vehicle/ActiveOnAwake.h"
#include "story/player/vehicle/CarControlPanel.h"

using namespace engine;
using story::CarControlPanel;

namespace {

struct Panel {
  World world;
  GameObject& typePanel = world.createObject("ControlTypePanel");
  GameObject& gear = world.createObject("Gear");
  Vehicle* car = world.createObject("Car").addComponent<Vehicle>();
  CarControlPanel* panel = nullptr;

  Panel(CarControlPanel::ControlMode mode, CarControlPanel::GearMode gears) {
    // The gear methods act on the active player vehicle; without this mark the panel would have no
    // car to switch.
    car->playerVehicle = true;
    GameObject& o = world.createObject("Settings");
    panel = o.addComponent<CarControlPanel>();
    // Set before any frame runs, since Start reads both modes.
    panel->controlMode = mode;
    panel->gearMode = gears;
    panel->controltypepanel = Ref<GameObject>(&typePanel);
    panel->Gear = Ref<GameObject>(&gear);
  }
  // At 0.02 s a frame, the 0.1 s gear delay is five frames.
  void run(int frames) { world.runFrames(frames, 0.02f); }
  MobileControlType type() { return Vehicles::of(world).mobileControlType(); }
};

TEST(CarControlPanelTest, StartAppliesTheModesAndSemiAutoGearsComeATenthLater) {
  using CM = CarControlPanel::ControlMode;
  using GM = CarControlPanel::GearMode;
  struct Case {
    CM mode;
    GM gears;
    MobileControlType type;
    bool gearShown;
  };
  for (const Case& c : {Case{CM::Touch, GM::Auto, MobileControlType::TouchScreen, false},
                        Case{CM::Tilt, GM::SemiAuto, MobileControlType::Gyro, true},
                        Case{CM::Steering, GM::Auto, MobileControlType::SteeringWheel, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Panel p(c.mode, c.gears);
    p.run(1);
    EXPECT_FALSE(p.typePanel.activeSelf());
    EXPECT_EQ(p.type(), c.type);
    EXPECT_EQ(p.gear.activeSelf(), c.gearShown);
    // The gear object already shows in the semi-automatic case, but the car has not been switched
    // yet.
    EXPECT_FALSE(p.car->semiAutomaticGear);
    // Seven frames in all, 0.14 s.
    p.run(6);  // past 0.1 s
    EXPECT_EQ(p.car->semiAutomaticGear, c.gears == GM::SemiAuto);
  }
}

TEST(CarControlPanelTest, ButtonsSwitchTypeAndGearsAndTheControlTypeOutlivesThePanel) {
  Panel p(CarControlPanel::ControlMode::Touch, CarControlPanel::GearMode::Auto);
  p.run(1);
  GameObject& o = p.panel->gameObject();
  o.sendMessage("Settingbtn");
  EXPECT_TRUE(p.typePanel.activeSelf());
  o.sendMessage("UseTiltMode");
  EXPECT_EQ(p.type(), MobileControlType::Gyro);
  EXPECT_FALSE(p.typePanel.activeSelf());
  o.sendMessage("Select_ControlMode");
  EXPECT_TRUE(p.typePanel.activeSelf());
  o.sendMessage("UseSteeringMode");
  EXPECT_EQ(p.type(), MobileControlType::SteeringWheel);
  // The steering choice has just hidden the type panel, so its staying hidden shows that this
  // message opens nothing.
  o.sendMessage("Select_GearMode");  // nothing
  EXPECT_FALSE(p.typePanel.activeSelf());

  // Unlike the start, a button switches the car at once: no frame runs between the message and the
  // check.
  o.sendMessage("UseSemiAutoGear");
  EXPECT_TRUE(p.car->semiAutomaticGear);
  EXPECT_TRUE(p.gear.activeSelf());
  o.sendMessage("UseAutoGear");
  EXPECT_FALSE(p.car->semiAutomaticGear);
  EXPECT_FALSE(p.gear.activeSelf());

  // The control type is kept by the world's Vehicles system and not by the panel, so it stays
  // after the panel's object is gone.
  p.world.destroyImmediate(o);
  EXPECT_EQ(p.type(), MobileControlType::SteeringWheel);
}

TEST(CarControlPanelTest, GearButtonsWithoutACarSayItAndStillSwitchTheControl) {
  World world;
  GameObject& gear = world.createObject("Gear");
  auto* panel = world.createObject("Settings").addComponent<CarControlPanel>();
  panel->Gear = Ref<GameObject>(&gear);
  panel->gearMode = CarControlPanel::GearMode::SemiAuto;
  // 0.2 s, long enough for the delayed gear change to come due and find no car.
  world.runFrames(10, 0.02f);
  EXPECT_TRUE(world.console().contains("No active player vehicle: semi-automatic gear not changed"));
  panel->UseAutoGear();
  EXPECT_FALSE(gear.activeSelf());
}

TEST(CarControlPanelTest, ActiveOnAwakeShowsTheCarViewCamera) {
  World world;
  GameObject& cam = world.createObject("CarViewCamera");
  // Hidden first, so that being active afterwards can only come from the component.
  cam.setActive(false);
  world.createObject("Switcher").addComponent<story::ActiveOnAwake>()->carviewCamera = Ref<GameObject>(&cam);
  world.runFrames(1);
  EXPECT_TRUE(cam.activeSelf());
}

}  // namespace
