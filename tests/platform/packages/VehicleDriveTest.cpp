#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/Vehicle.h"
#include "platform/packages/Vehicles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleBody.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;  // one fixed step a frame

// A car at rest on a ground plane, facing +Z.
struct Road {
  // Declared first because carObject, initialised right after it, is created in this world.
  World world;
  GameObject& carObject = world.createObject("Car");
  Vehicle* car = nullptr;
  VehicleBody* wheels = nullptr;

  Road() {
    world.createObject("Ground").addComponent<GroundCollider>();
    carObject.transform().setPosition({0, 1, 0});
    carObject.addComponent<BoxCollider>()->setSize({1.6f, 0.6f, 4});
    carObject.addComponent<Rigidbody>()->setMass(1000);
    wheels = carObject.addComponent<VehicleBody>();
    car = carObject.addComponent<Vehicle>();
    car->playerVehicle = true;
    run(50);
  }
  void run(int frames) { world.runFrames(frames, kFrame); }
  void key(const char* k, bool down) { world.input().setKey(k, down); }
  float speed() const { return wheels->forwardSpeed(); }
  Vec3 at() const { return carObject.transform().position(); }
};

TEST(VehicleDriveTest, ThrottleBrakeAndSteeringFromTheKeyboard) {
  Road r;
  r.key("w", true);
  r.run(100);
  const float fast = r.speed();
  EXPECT_GT(fast, 4.0f);
  EXPECT_GT(r.at().z, 4.0f);
  EXPECT_NEAR(r.at().x, 0, 0.05f);

  r.key("d", true);  // turning right while driving
  r.run(50);
  EXPECT_GT(r.at().x, 0.5f);
  EXPECT_GT(r.carObject.transform().forward().x, 0.2f);
  r.key("d", false);
  r.key("w", false);

  r.key("s", true);  // braking to a stop ...
  int frames = 0;
  // The frame limit ends the loop even if the brakes do nothing, so the test fails instead of
  // hanging. The check below allows less than 60 frames, or 1.2 s.
  while (r.speed() >= Vehicle::kStandstill && frames < 100) {
    r.run(1);
    ++frames;
  }
  EXPECT_LT(frames, 60);
  r.run(60);  // ... and on, held at a standstill: automatic reverse
  EXPECT_EQ(r.car->gear(), Vehicle::kReverse);
  EXPECT_LT(r.speed(), -1.0f);
}

TEST(VehicleDriveTest, LettingGoCoastsDownOnTheEngineBrake) {
  Road r;
  r.key("w", true);
  r.run(100);
  const float fast = r.speed();
  r.key("w", false);
  r.run(50);
  EXPECT_LT(r.speed(), fast);
  EXPECT_GT(r.speed(), 0.5f);  // slowly: no brake was asked for
}

TEST(VehicleDriveTest, WithTheEngineOffNothingDrivesButTheBrakesAndSteeringWork) {
  Road r;
  // Throttle and steering are both held next: the car has to stay where it is while its wheels
  // still turn.
  r.carObject.sendMessage("KillEngine");
  r.key("w", true);
  r.key("d", true);
  r.run(100);
  EXPECT_NEAR(r.speed(), 0, 0.05f);
  EXPECT_NEAR(r.at().z, 0, 0.05f);
  EXPECT_GT(r.wheels->steering(), 0);

  // The w key is still down, so starting the engine is enough to move off.
  r.carObject.sendMessage("StartEngine");
  r.run(50);
  EXPECT_GT(r.speed(), 1.0f);
  r.carObject.sendMessage("KillEngine");
  r.key("w", false);
  r.key("s", true);
  // The brake has 1.5 s to stop the car. Holding s must not lead to reverse here as it does in the
  // keyboard test, because the engine is off.
  r.run(75);
  EXPECT_NEAR(r.speed(), 0, 0.1f);
}

// One gear scenario: in automatic mode the speed picks the gear, in semi-automatic mode the shifts
// do.
struct GearCase {
  const char* name;
  bool semiAutomatic;
  int frames;  // at full throttle from rest
  int shiftsUp;
  int expectedGear;
};

class Gears : public testing::TestWithParam<GearCase> {};

// With 4 m/s a gear, about 9 m/s lies between 8 and 12 and so means third gear. In semi-automatic
// mode two shifts up from first give 3, and nine stop at the highest gear, 5.
TEST_P(Gears, FollowTheSpeedOrTheShifts) {
  const GearCase& gc = GetParam();
  Road r;
  r.car->topSpeed = 20;  // 4 m/s a gear
  r.car->semiAutomaticGear = gc.semiAutomatic;
  for (int i = 0; i < gc.shiftsUp; ++i) r.carObject.sendMessage("ShiftUp");
  r.car->GasDown();
  r.run(gc.frames);
  EXPECT_EQ(r.car->gear(), gc.expectedGear) << "speed " << r.speed();
}

INSTANTIATE_TEST_SUITE_P(
    VehicleDriveTest, Gears,
    testing::Values(GearCase{"AutoStartsInFirst", false, 1, 0, 1},
                    GearCase{"AutoUpAsItSpeeds", false, 150, 0, 3},  // ~9 m/s
                    GearCase{"AutoIgnoresShifts", false, 1, 3, 1},
                    GearCase{"SemiAutoStaysInFirst", true, 150, 0, 1},
                    GearCase{"SemiAutoShifted", true, 1, 2, 3},
                    GearCase{"SemiAutoTopsOut", true, 1, 9, 5}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(VehicleDriveTest, SemiAutomaticFirstGearCapsTheSpeedAndReverseNeedsAStandstill) {
  Road r;
  r.car->topSpeed = 20;
  r.car->semiAutomaticGear = true;
  r.car->GasDown();
  r.run(200);
  // Top speed 20 over five gears gives 4 m/s for first, even after four seconds of full throttle.
  EXPECT_NEAR(r.speed(), 4, 0.5f);  // first gear's top
  r.car->ShiftDown();
  EXPECT_EQ(r.car->gear(), 1);  // moving: no reverse
  r.car->GasUp();
  r.car->BrakeDown();
  // Two seconds of braking bring the car to the standstill that the second ShiftDown needs.
  r.run(100);
  r.car->ShiftDown();
  EXPECT_EQ(r.car->gear(), Vehicle::kReverse);
  r.car->BrakeUp();
  r.car->GasDown();
  r.run(50);
  EXPECT_LT(r.speed(), -1.0f);  // the throttle drives backward in reverse
  r.car->ShiftUp();
  // Leaving reverse needs no standstill: the car is still rolling backward at more than 1 m/s.
  EXPECT_EQ(r.car->gear(), 1);
}

// One pairing of a control type with an input. Where the input belongs to another control type,
// the expected steer is 0.
struct SteerCase {
  const char* name;
  MobileControlType type;
  const char* axis;  // fed with 0.5, or null
  bool rightButton;
  float expectedSteer;
};

class ControlTypes : public testing::TestWithParam<SteerCase> {};

TEST_P(ControlTypes, SteerFromTheirOwnControlOnly) {
  const SteerCase& sc = GetParam();
  Road r;
  Vehicles::of(r.world).setMobileControlType(sc.type);
  if (sc.axis) r.world.input().setAxis(sc.axis, 0.5f);
  if (sc.rightButton) r.carObject.sendMessage("RightDown");
  // A single frame has to be enough, so the input takes full effect without a ramp. A held button
  // counts as 1, an axis as its value.
  r.run(1);
  EXPECT_FLOAT_EQ(r.car->steer(), sc.expectedSteer);
  // The wheels get the steer value as a share of the largest angle, so an axis at 0.5 turns them
  // half way.
  EXPECT_FLOAT_EQ(r.wheels->steering(), sc.expectedSteer * r.car->maxSteerAngle);
}

INSTANTIATE_TEST_SUITE_P(
    VehicleDriveTest, ControlTypes,
    testing::Values(SteerCase{"TouchButton", MobileControlType::TouchScreen, nullptr, true, 1},
                    SteerCase{"TouchIgnoresTilt", MobileControlType::TouchScreen, "Tilt", false, 0},
                    SteerCase{"Tilt", MobileControlType::Gyro, "Tilt", false, 0.5f},
                    SteerCase{"TiltIgnoresButtons", MobileControlType::Gyro, nullptr, true, 0},
                    SteerCase{"TiltIgnoresTheWheel", MobileControlType::Gyro, "SteeringWheel", false, 0},
                    SteerCase{"Wheel", MobileControlType::SteeringWheel, "SteeringWheel", false, 0.5f},
                    SteerCase{"WheelIgnoresTilt", MobileControlType::SteeringWheel, "Tilt", false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(VehicleDriveTest, BadAxisValuesAndLostControlLeaveTheWheelsStraight) {
  Road r;
  Vehicles::of(r.world).setMobileControlType(MobileControlType::Gyro);
  // NaN counts as no steering, and the out-of-range 7 below is limited to 1.
  r.world.input().setAxis("Tilt", std::numeric_limits<float>::quiet_NaN());
  r.run(1);
  EXPECT_EQ(r.car->steer(), 0);
  r.world.input().setAxis("Tilt", 7);
  r.run(1);
  EXPECT_EQ(r.car->steer(), 1);

  // The tilt axis is still at 7, so a steer of 0 shows that losing control overrides the input.
  // The held w must not drive the car either.
  r.car->canControl = false;
  r.key("w", true);
  r.run(50);
  EXPECT_EQ(r.car->steer(), 0);
  EXPECT_NEAR(r.speed(), 0, 0.05f);
}

// Builds its own world, since Road would add the VehicleBody whose absence is under test.
TEST(VehicleDriveTest, ACarWithoutWheelsSaysSoAndStaysPut) {
  World world;
  GameObject& o = world.createObject("Prop");
  o.addComponent<Vehicle>();
  world.input().setKey("w", true);
  world.runFrames(5, kFrame);
  EXPECT_TRUE(world.console().contains("Vehicle 'Prop' has no VehicleBody; it cannot drive"));
}

TEST(VehicleDriveTest, AScriptDrivesForwardTurnsAndStops) {
  Road r;
  // Script frames count from the start of the world, of which Road has already used 50, so the
  // first line applies right away.
  r.world.input().addSource(std::make_unique<ScriptedInput>(
      "at 50 key down w\n"
      "at 150 key down d\n"
      "at 175 key up d\n"
      "at 200 key up w\n"
      "at 200 key down s\n",
      "drive.txt", r.world.console()));
  r.run(100);  // to frame 150
  EXPECT_GT(r.speed(), 4.0f);
  EXPECT_NEAR(r.at().x, 0, 0.05f);
  // Runs to frame 200; d is held for the first 25 of these frames.
  r.run(50);  // the turn
  EXPECT_GT(r.at().x, 0.3f);
  r.run(60);
  // The absolute value is needed because s stays held, and once the car has stopped it may already
  // be rolling backward in reverse.
  EXPECT_LT(std::abs(r.speed()), 2.0f);
}

}  // namespace
