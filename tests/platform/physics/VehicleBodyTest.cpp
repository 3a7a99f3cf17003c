#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestKit.h"
#include "platform/core/Console.h"
#include "platform/physics/VehicleBody.h"

namespace physics_test {
namespace {

// A 1000 kg car on a ground plane, resting on its springs after a second.
struct CarScene : Scene {
  GroundCollider& floor = ground();
  BoxCollider& shell = box("Car", {0, 1, 0}, {1.6f, 0.6f, 4});
  Rigidbody& rb = body(shell);
  VehicleBody& wheels = *shell.gameObject().addComponent<VehicleBody>();

  CarScene() {
    rb.setMass(1000);
    steps(50);
  }
  Transform& car() { return shell.transform(); }
};

TEST(VehicleBodyTest, RestsOnItsSpringsAboveTheGround) {
  CarScene s;
  s.steps(50);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 4);
  // Springs of stiffness 20 per unit of mass sag by g / 80 under a quarter of the weight:
  // the axle points ride at radius + rest - 0.12.
  EXPECT_NEAR(s.car().position().y, 0.35f + 0.4f - 9.81f / 80, 0.02f);
  EXPECT_NEAR(s.wheels.forwardSpeed(), 0, 0.05f);
  EXPECT_NEAR(s.car().position().z, 0, 0.02f);
}

struct DriveCase {
  const char* name;
  float force, steering;
  // Where the car is after 2 s: the sign of its forward speed, and which way it went.
  int speedSign;
  int sideSign;  // -1 left (-x), 0 straight, +1 right (+x)
};

class Drive : public testing::TestWithParam<DriveCase> {};

TEST_P(Drive, MovesTheWayTheWheelsPush) {
  const DriveCase& dc = GetParam();
  CarScene s;
  s.wheels.setEngineForce(dc.force);
  s.wheels.setSteering(dc.steering);
  s.steps(100);
  const float speed = s.wheels.forwardSpeed();
  const Vec3 at = s.car().position();
  if (dc.speedSign == 0) {
    EXPECT_NEAR(speed, 0, 0.05f);
    EXPECT_NEAR(at.z, 0, 0.05f);
  } else {
    EXPECT_GT(speed * static_cast<float>(dc.speedSign), 2.0f);
    EXPECT_GT(at.z * static_cast<float>(dc.speedSign), 2.0f);
  }
  if (dc.sideSign == 0) {
    EXPECT_NEAR(at.x, 0, 0.05f);
  } else {
    EXPECT_GT(at.x * static_cast<float>(dc.sideSign), 0.5f);
    // It faces the way it turned.
    EXPECT_GT(s.car().forward().x * static_cast<float>(dc.sideSign), 0.1f);
  }
  EXPECT_EQ(s.wheels.wheelsOnGround(), 4);
}

INSTANTIATE_TEST_SUITE_P(VehicleBodyTest, Drive,
                         testing::Values(DriveCase{"Idle", 0, 0, 0, 0}, DriveCase{"Forward", 1500, 0, 1, 0},
                                         DriveCase{"Backward", -1500, 0, -1, 0},
                                         DriveCase{"SteeredOnlyStaysPut", 0, 20, 0, 0},
                                         DriveCase{"ForwardRight", 1500, 20, 1, 1},
                                         DriveCase{"ForwardLeft", 1500, -20, 1, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(VehicleBodyTest, BrakesStopTheCarAndDriveWakesItFromSleep) {
  CarScene s;
  s.steps(200);  // long at rest: asleep
  ASSERT_TRUE(s.rb.isSleeping());
  s.wheels.setEngineForce(2000);
  s.steps(100);
  const float cruising = s.wheels.forwardSpeed();
  ASSERT_GT(cruising, 3.0f);

  // Let go: it rolls on (nothing takes its speed but the air-free ground).
  s.wheels.setEngineForce(0);
  s.steps(25);
  EXPECT_GT(s.wheels.forwardSpeed(), cruising * 0.9f);

  s.wheels.setBrake(4000);
  s.steps(10);
  const float braking = s.wheels.forwardSpeed();
  EXPECT_LT(braking, cruising * 0.9f);
  s.steps(100);
  EXPECT_NEAR(s.wheels.forwardSpeed(), 0, 0.1f);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 4);
}

TEST(VehicleBodyTest, RaysMeetOnlyTheGroundMaskAndNeverTriggers) {
  CarScene s;
  const float riding = s.car().position().y;
  // A trigger zone the car sits in does not hold it up.
  s.box("Zone", {0, 0.2f, 0}, {4, 0.4f, 6}, true);
  s.steps(50);
  EXPECT_NEAR(s.car().position().y, riding, 0.02f);

  // Ground left out of the mask: the wheels find nothing and the shell drops on the ground.
  s.wheels.groundMask = 1 << 5;
  s.steps(100);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 0);
  EXPECT_NEAR(s.car().position().y, 0.3f, 0.05f);
}

TEST(VehicleBodyTest, BadSetupTurnsTheWheelsOffWithOneLineUntilMended) {
  CarScene s;
  s.wheels.wheelRadius = 0;
  s.steps(100);
  EXPECT_EQ(s.world.console().countContaining("VehicleBody on 'Car' has a wheel setup that cannot carry it"), 1);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 0);
  EXPECT_NEAR(s.car().position().y, 0.3f, 0.05f);  // on its shell

  s.wheels.wheelRadius = 0.35f;
  s.steps(100);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 4);
  EXPECT_GT(s.car().position().y, 0.5f);

  s.wheels.setEngineForce(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.wheels.engineForce(), 0);
  EXPECT_TRUE(s.said("VehicleBody on 'Car' was given a drive force that is not a number; it is ignored"));
  s.wheels.setBrake(-5);
  EXPECT_EQ(s.wheels.brake(), 0);
}

TEST(VehicleBodyTest, FollowsItsBodyThroughRemovalAndKinematicSpells) {
  CarScene s;
  s.rb.setEnabled(false);  // the body leaves: no wheels
  s.steps(5);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 0);
  s.rb.setEnabled(true);  // a new body: wheels made on it again
  s.steps(50);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 4);

  s.rb.setKinematic(true);
  s.steps(5);
  EXPECT_EQ(s.wheels.wheelsOnGround(), 0);
  s.rb.setKinematic(false);
  s.wheels.setEngineForce(1500);
  s.steps(50);
  EXPECT_GT(s.wheels.forwardSpeed(), 1.0f);

  // Destroyed before its body, and the body after: nothing left pointing anywhere.
  s.world.destroyImmediate(s.shell.gameObject());
  s.steps(2);
}

}  // namespace
}  // namespace physics_test
