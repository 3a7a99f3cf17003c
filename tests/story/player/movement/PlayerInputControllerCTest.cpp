#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "story/player/movement/JoystickEvent.h"
#include "story/player/movement/PlayerInputControllerC.h"
#include "tests/story/player/FighterKit.h"

using namespace engine;
using namespace story;

namespace {

class PlayerInputControllerCTest : public ::testing::Test {
 protected:
  // The joystick handler is created first so that it is already in the scene when the controller
  // starts and looks for it. The controller is added inside the build callback, while the fighter
  // is being put together.
  void SetUp() override {
    joystick = world.createObject("JoystickHandler").addComponent<JoystickEvent>();
    kit.build(true, [this](GameObject& p) {
      move = p.addComponent<PlayerInputControllerC>();
      move->dodgeRollSetting.canDodgeRoll = true;
      move->dodgeRollSetting.dodgeForward = "rollF";
    });
    world.runSeconds(1);  // comes to rest on the ground
    ASSERT_TRUE(kit.controller->isGrounded());
  }
  float now() const { return static_cast<float>(world.time().time()); }
  // Holds the key for exactly one step. The release is seen only by the next step, so two taps
  // need at least one step between them.
  void tapKey(const std::string& key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
  }
  void pressJump() {
    world.input().setButton("jump", true);
    world.step();
    world.input().setButton("jump", false);
  }

  World world;
  storytest::FighterKit kit{world};
  PlayerInputControllerC* move = nullptr;
  JoystickEvent* joystick = nullptr;
};

TEST_F(PlayerInputControllerCTest, StartFindsTheScenesJoystickHandlerAndTheAnimationMode) {
  EXPECT_EQ(move->joystickevent, Ref<JoystickEvent>(*joystick));
  EXPECT_TRUE(move->useMecanim);
  EXPECT_EQ(move->mainModel, Ref<GameObject>(*kit.player));
}

TEST_F(PlayerInputControllerCTest, ARollNeeds25Stamina) {
  for (const float stamina : {24.0f, 25.0f}) {
    SCOPED_TRACE(stamina);
    // Keeps the taps of one case well apart from those of the next.
    world.runSeconds(1);
    // With recovery cleared and the stamina set right before the taps, 24 is still 24 at the end,
    // while 25 is spent down to 0.
    move->recover = false;
    move->stamina = stamina;
    tapKey("w");
    // With the step inside the first tap, the second tap comes 15 steps after it, close enough to
    // count as a double tap.
    world.runFrames(14);
    tapKey("w");
    const bool rolls = stamina >= 25;
    EXPECT_EQ(move->dodging, rolls);
    EXPECT_EQ(kit.status->dodge, rolls);
    EXPECT_FLOAT_EQ(move->stamina, rolls ? 0 : 24);
    if (rolls) {
      EXPECT_EQ(kit.machine->currentStateName(), "rollF");
    }
  }
}

TEST_F(PlayerInputControllerCTest, AJumpPressJumpsUnlessASprintWasAlreadyRunning) {
  struct Case {
    const char* what;
    bool sprintingBefore;
    bool shiftInTheFrame;
    bool jumps;
  };
  const Case cases[] = {{"walking", false, false, true},
                        {"sprinting", true, true, false},
                        {"the frame a sprint starts", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets its own world, since a jump or sprint left over from the case before would
    // decide the result.
    World w;
    JoystickEvent* handler = w.createObject("JoystickHandler").addComponent<JoystickEvent>();
    storytest::FighterKit k{w};
    PlayerInputControllerC* m = nullptr;
    k.build(true, [&](GameObject& p) { m = p.addComponent<PlayerInputControllerC>(); });
    w.runSeconds(1);
    w.input().setAxis("Vertical", 1);
    if (c.sprintingBefore) {
      w.input().setKey("left shift", true);
      w.step();
      ASSERT_TRUE(m->sprint);
    }
    // Shift and jump arrive in the same step. In the last case the sprint is on afterwards and yet
    // the jump happened, so what counts is whether a sprint ran before this frame.
    w.input().setKey("left shift", c.shiftInTheFrame);
    w.input().setButton("jump", true);
    w.step();
    if (c.shiftInTheFrame) {
      EXPECT_TRUE(m->sprint);
    }
    EXPECT_EQ(m->alwJump, c.jumps);
    EXPECT_EQ(handler->isJumping, c.jumps);
    EXPECT_EQ(k.machine->currentStateName() == "jumping", c.jumps);
  }
}

TEST_F(PlayerInputControllerCTest, TwoJumpsTwoSecondsApartEndThreeSecondsAfterTheFirst) {
  const float first = now();
  pressJump();
  // The first press already used one step of 1/60 s, so the second falls two seconds after it.
  world.runSeconds(2 - 1.0f / 60);
  pressJump();
  while (move->alwJump && now() < first + 10) world.step();
  // The second press does not push the end back: the flags clear at 3 s, not at 5. The tolerance
  // allows for almost two frames.
  EXPECT_NEAR(now() - first, 3, 0.03f);
  EXPECT_FALSE(joystick->isJumping);
  world.runSeconds(2.1f);  // the second press's end clears them once more
  EXPECT_FALSE(move->alwJump);
}

TEST_F(PlayerInputControllerCTest, AJumpHoldsTheRunOffEveryFrameAlsoWhenPausedOrFrozen) {
  pressJump();
  struct Case {
    const char* what;
    float timeScale;
    bool frozen;
  };
  for (const Case& c : {Case{"playing", 1, false}, Case{"paused", 0, false}, Case{"frozen", 1, true}}) {
    SCOPED_TRACE(c.what);
    world.time().setTimeScale(c.timeScale);
    kit.status->freeze = c.frozen;
    // Set again for each case, so a false after the step can only come from that very frame.
    kit.machine->setBool("run", true);
    world.step();
    EXPECT_FALSE(kit.machine->getBool("run"));
  }
  world.time().setTimeScale(1);
  kit.status->freeze = false;
  // Once the jump has ended, nothing holds the run back and a flag set from outside survives the
  // step.
  world.runSeconds(3);
  ASSERT_FALSE(move->alwJump);
  kit.machine->setBool("run", true);
  world.step();
  EXPECT_TRUE(kit.machine->getBool("run"));
}

// The rig's model switch rebinds the run, but the jump still plays on the first model.
TEST_F(PlayerInputControllerCTest, TheJumpAnimatesTheModelTakenAtTheStart) {
  GameObject& second = world.createObject("Second");
  Animator& secondMachine = storytest::addAnimator(second, {"jumping"});
  // Hands over the second model directly, as a switch of the rig would.
  kit.mecanim->useRigModel(second, &secondMachine);
  secondMachine.setBool("run", true);
  pressJump();
  EXPECT_EQ(kit.machine->currentStateName(), "jumping");
  EXPECT_EQ(secondMachine.currentStateName(), "Idle");
  EXPECT_FALSE(secondMachine.getBool("run"));
}

}  // namespace
