#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"

using namespace engine;

namespace {

class CharacterMotorTest : public ::testing::Test {
 protected:
  CharacterMotorTest() {
    world.createObject("Ground").addComponent<GroundCollider>();
    player = &world.createObject("Player");
    // The player comes to rest at a height of about 1, so from 1.2 it still has a short way to
    // fall.
    player->transform().setPosition({0, 1.2f, 0});
    controller = player->addComponent<CharacterController>();
    motor = player->addComponent<CharacterMotor>();
  }
  float y() const { return player->transform().position().y; }
  // Lets the character come to rest on the ground.
  void settle(float seconds = 2) { world.runSeconds(seconds); }
  // Highest point of the next `seconds`.
  float peakOver(float seconds) {
    // The current height is the first candidate, so the result is never below it. The loop counts
    // on a default step of 1/60 s: peakOver(0.5f) takes 30 steps.
    float top = y();
    for (int i = 0; i < seconds * 60; ++i) {
      world.step();
      top = std::max(top, y());
    }
    return top;
  }

  World world;
  GameObject* player;
  CharacterController* controller;
  CharacterMotor* motor;
};

TEST_F(CharacterMotorTest, FallsUnderGravityUpToTheFallSpeedAndLands) {
  player->transform().setPosition({0, 40, 0});
  motor->movement.gravity = 10;
  motor->movement.maxFallSpeed = 6;
  world.step();
  EXPECT_FALSE(motor->grounded());
  world.runSeconds(0.3f);
  // One step plus 0.3 s is about 0.317 s, which at gravity 10 gives 3.17 and so lies inside the
  // tolerance.
  EXPECT_NEAR(motor->velocity().y, -3.1f, 0.2f);  // about g * t
  world.runSeconds(1);
  // After about 1.3 s free fall would have reached 13, so the cap of 6 is what holds the speed
  // here.
  EXPECT_FLOAT_EQ(motor->velocity().y, -6);
  EXPECT_FALSE(controller->isGrounded());

  // Some 33 units are left, which take about 5.5 s at the capped speed of 6, so 8 s is enough to
  // land and come to rest.
  settle(8);
  EXPECT_TRUE(motor->grounded());
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(y(), 1, 0.15f);
  EXPECT_FLOAT_EQ(motor->velocity().y, 0);
  const float rest = y();
  world.runSeconds(1);
  EXPECT_NEAR(y(), rest, 1e-3f);  // stays on the ground
  EXPECT_TRUE(motor->grounded());
}

TEST_F(CharacterMotorTest, ATapJumpsBaseHeightAndHoldingAddsExtraHeight) {
  motor->jumping.baseHeight = 1;
  motor->jumping.extraHeight = 2;
  settle();
  ASSERT_TRUE(motor->grounded());
  const float ground = y();

  motor->inputJump = true;
  world.step();
  // Cleared after a single step, so the extra height is not added and the peak stays at the base
  // height of 1.
  motor->inputJump = false;
  EXPECT_FALSE(motor->grounded());
  EXPECT_TRUE(motor->isJumping());
  EXPECT_NEAR(peakOver(1.5f) - ground, 1, 0.15f);
  EXPECT_TRUE(motor->grounded());
  EXPECT_FALSE(motor->isJumping());

  motor->inputJump = true;  // held all the way up
  // Base height 1 plus the full extra height 2 gives 3.
  EXPECT_NEAR(peakOver(2) - ground, 3, 0.25f);
  // Still held after landing: no second jump without a new press.
  EXPECT_TRUE(motor->grounded());
  const float landed = y();
  EXPECT_LE(peakOver(0.5f), landed + 1e-3f);
  EXPECT_FALSE(motor->isJumping());
}

TEST_F(CharacterMotorTest, JumpNeedsGroundControlAndTheJumpSwitch) {
  settle();
  const float ground = y();
  // Each case switches off one of the two conditions, so either one has to prevent the jump by
  // itself.
  struct Case {
    bool canControl, enabled;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    motor->canControl = c.canControl;
    motor->jumping.enabled = c.enabled;
    motor->inputJump = true;
    world.step();
    motor->inputJump = false;
    EXPECT_NEAR(peakOver(0.5f), ground, 1e-3f) << c.canControl << c.enabled;
  }
  motor->canControl = true;
  motor->jumping.enabled = true;

  // A press high in the air does nothing; one just before landing jumps on landing.
  player->transform().setPosition({0, 6, 0});
  world.runFrames(5);
  motor->inputJump = true;
  world.step();
  motor->inputJump = false;
  world.runFrames(5);
  // Still falling after the early press: it caused no jump in the air.
  EXPECT_LT(motor->velocity().y, 0);
  while (y() > ground + 0.2f) world.step();
  motor->inputJump = true;
  world.step();
  motor->inputJump = false;
  // The peak search starts no higher than 0.2 above the ground, so a peak beyond 0.8 can only come
  // from a jump.
  EXPECT_GT(peakOver(1) - ground, 0.8f);
}

TEST_F(CharacterMotorTest, WalksAtTheMaximumSpeedOfEachDirection) {
  motor->movement.maxForwardSpeed = 8;
  motor->movement.maxSidewaysSpeed = 4;
  motor->movement.maxBackwardsSpeed = 2;
  // The input is a world direction while the speed limits depend on the facing. With this yaw {1,
  // 0, 0} means forward.
  player->transform().setEulerAngles({0, 90, 0});  // facing +X
  settle();
  struct Case {
    Vec3 input;
    float speed;
  } cases[] = {
      {{1, 0, 0}, 8},     // forward
      {{0, 0, 1}, 4},     // to its left is +Z: sideways
      {{-1, 0, 0}, 2},    // backwards
      {{0.5f, 0, 0}, 4},  // half the stick, half the speed
      {{5, 0, 0}, 8},     // more than full counts as full
  };
  for (const auto& c : cases) {
    motor->inputMoveDirection = c.input;
    world.runSeconds(1);
    const Vec3 v = motor->velocity();
    EXPECT_NEAR(math::length(Vec3{v.x, 0, v.z}), c.speed, 0.05f) << c.input.x << "," << c.input.z;
    // The dot product of two unit vectors is 1 when they point the same way, so the character
    // moves along its input without drifting.
    EXPECT_NEAR(math::dot(math::normalized(Vec3{v.x, 0, v.z}), math::normalized(c.input)), 1, 1e-3f);
    EXPECT_TRUE(motor->grounded());
  }
  // Without control it slows to a stop at the ground acceleration.
  motor->canControl = false;
  world.runSeconds(0.1f);
  EXPECT_GT(math::length(motor->velocity()), 1);
  world.runSeconds(1);
  EXPECT_NEAR(math::length(motor->velocity()), 0, 1e-3f);
}

TEST_F(CharacterMotorTest, HoldsStillWhilePausedAndIgnoresBadInput) {
  settle();
  const Vec3 at = player->transform().position();
  world.time().setTimeScale(0);
  motor->inputMoveDirection = {1, 0, 0};
  motor->inputJump = true;
  world.runFrames(30);
  // Frames still run at time scale 0, but the position has to stay exactly the same, hence no
  // tolerance.
  EXPECT_EQ(player->transform().position(), at);
  world.time().setTimeScale(1);
  motor->inputJump = false;
  // A NaN or infinity that got into the position would persist through later frames, since
  // arithmetic on it does not lead back to a normal number.
  motor->inputMoveDirection = {NAN, 0, 1};
  motor->setVelocity({INFINITY, 0, 0});
  world.runFrames(30);
  EXPECT_TRUE(math::finite(player->transform().position()));
  EXPECT_NEAR(player->transform().position().x, at.x, 1e-3f);
}

// Hidden mid-walk (the player getting into a car) and shown again elsewhere, the character
// stands where it was put instead of sliding on with its old speed.
TEST_F(CharacterMotorTest, ACharacterShownAgainStartsStanding) {
  settle();
  motor->inputMoveDirection = {0, 0, 1};
  world.runSeconds(1);
  ASSERT_GT(motor->velocity().z, 5);
  motor->inputMoveDirection = {0, 0, 0};
  player->setActive(false);
  player->transform().setPosition({10, 0, 0});
  world.runSeconds(0.5f);
  player->setActive(true);
  world.runSeconds(0.5f);
  EXPECT_NEAR(player->transform().position().x, 10, 0.01f);
  EXPECT_NEAR(player->transform().position().z, 0, 0.01f);
}

// Does not use the fixture, which would add a controller. Five frames run but the message is
// counted once.
TEST(CharacterMotorAlone, WithoutAControllerSaysSoOnce) {
  World world;
  world.createObject("Lonely").addComponent<CharacterMotor>();
  world.runFrames(5);
  EXPECT_EQ(world.console().count("CharacterMotor on 'Lonely' needs a CharacterController"), 1);
}

}  // namespace
