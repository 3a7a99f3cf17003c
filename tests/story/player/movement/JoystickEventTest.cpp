/*
 * Feeds deflections to named on-screen sticks and checks what the handler makes of them after a
 * world step. The handler writes the move stick's speed and the model's "run" and "fastRun" flags.
 * Its isJumping flag blocks a new run but not the stop on release.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"
#include "story/player/movement/JoystickEvent.h"
#include "tests/story/player/StoryKit.h"

using namespace engine;
using namespace story;

namespace {

class JoystickEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& model = world.createObject("Model");
    machine = &storytest::addAnimator(model, {});
    handler = model.addComponent<JoystickEvent>();
    stick = world.createObject("Move").addComponent<Joystick>();
    stick->joystickName = JoystickEvent::kMoveJoystick;
    other = world.createObject("Look").addComponent<Joystick>();
    other->joystickName = "Look_Joystick";
    world.step();
  }
  // Puts in values the handler does not write itself: speed (1, 1) and fastRun true. If they are
  // still there after a step, the handler left them alone.
  void reset() {
    stick->speed = {1, 1};
    machine->setBool("run", false);
    machine->setBool("fastRun", true);
  }
  // The horizontal axis stays at 0.3, so a case with y 0 is still a deflected stick and shows that
  // sideways movement alone starts nothing.
  void moveStick(const char* name, float y) {
    Joysticks::of(world).setAxes(name, 0.3f, y);
    world.step();
  }

  World world;
  Animator* machine = nullptr;
  JoystickEvent* handler = nullptr;
  Joystick* stick = nullptr;
  Joystick* other = nullptr;
};

TEST_F(JoystickEventTest, TheVerticalDeflectionSetsTheSpeedAndStartsTheRun) {
  struct Case {
    const char* stick;
    float y;
    bool jumping;
    Vec2 speed;
    bool run;
  };
  // The size of y decides, not its sign: 0.49 gives (50, 5), while 0.5 and -0.5 both give (70,
  // 10).
  const Case cases[] = {
      {JoystickEvent::kMoveJoystick, 0.49f, false, {50, 5}, true},
      {JoystickEvent::kMoveJoystick, 0.5f, false, {70, 10}, true},
      {JoystickEvent::kMoveJoystick, -0.5f, false, {70, 10}, true},
      {JoystickEvent::kMoveJoystick, 0, false, {1, 1}, false},
      {JoystickEvent::kMoveJoystick, 0.8f, true, {1, 1}, false},
      {"Look_Joystick", 0.8f, false, {1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stick << " y " << c.y << (c.jumping ? " jumping" : ""));
    reset();
    handler->isJumping = c.jumping;
    moveStick(c.stick, c.y);
    EXPECT_EQ(stick->speed, c.speed);
    EXPECT_EQ(machine->getBool("run"), c.run);
    EXPECT_EQ(machine->getBool("fastRun"), !c.run) << "only ever cleared";
    // Lets go before the next case, so no deflection carries over into it.
    Joysticks::of(world).release(c.stick);
    world.step();
  }
}

TEST_F(JoystickEventTest, TheReleaseStopsTheRunAlsoDuringAJump) {
  moveStick(JoystickEvent::kMoveJoystick, 0.9f);
  ASSERT_TRUE(machine->getBool("run"));
  handler->isJumping = true;
  machine->setBool("fastRun", true);
  Joysticks::of(world).release(JoystickEvent::kMoveJoystick);
  world.step();
  EXPECT_FALSE(machine->getBool("run"));
  EXPECT_FALSE(machine->getBool("fastRun"));
}

// The stick stays deflected throughout. Once the handler is enabled again, the next step picks up
// the held 0.9 without a new movement.
TEST_F(JoystickEventTest, NothingIsHeardWhileDisabled) {
  handler->setEnabled(false);
  reset();
  moveStick(JoystickEvent::kMoveJoystick, 0.9f);
  EXPECT_EQ(stick->speed, Vec2(1, 1));
  EXPECT_FALSE(machine->getBool("run"));
  handler->setEnabled(true);
  world.step();
  EXPECT_EQ(stick->speed, Vec2(70, 10));
}

}  // namespace
