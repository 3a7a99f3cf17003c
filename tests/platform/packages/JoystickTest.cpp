/*
 * Checks how a named stick's values travel: a test sets axes under a name in the world's
 * Joysticks, the Joystick component of that name picks them up as frames run, and subscribers hear
 * a move per frame or a single move-end. JoyListener stores what it hears, and the tests compare
 * that list. Axes stay set until they are changed or released, so the usual order is set, step,
 * check. The last test lets a stick move and turn a player instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/packages/Joysticks.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"

using namespace engine;

namespace {

// Hears the sticks while enabled, as the game's handlers do.
class JoyListener : public Component {
 public:
  static constexpr const char* kTypeName = "JoyListener";
  struct Heard {
    std::string name;
    Vec2 axis;
    bool end;
  };
  std::vector<Heard> heard;
  std::function<void(JoyListener&, const JoystickMove&)> onMove;  // extra work inside the callback

  // Subscribing here and unsubscribing in OnDisable ties hearing to the enabled state, so a test
  // can cut a listener off with setEnabled(false).
  void OnEnable() override {
    Joysticks::of(world()).subscribe(
        *this,
        [this](const JoystickMove& m) {
          // Stored before onMove runs, because onMove may disable this very listener and the move
          // that led to it should still count.
          heard.push_back({m.joystickName, m.joystickAxis, false});
          if (onMove) onMove(*this, m);
        },
        [this](const JoystickMove& m) { heard.push_back({m.joystickName, m.joystickAxis, true}); });
  }
  void OnDisable() override { Joysticks::of(world()).unsubscribe(*this); }
};

// Game code of the default order that reads the grounded test each frame.
class GroundWatch : public Component {
 public:
  static constexpr const char* kTypeName = "GroundWatch";
  int airborneFrames = 0;
  // Needs a CharacterController on the same object, since the result of getComponent is used
  // directly.
  void Update() override {
    if (!getComponent<CharacterController>()->isGrounded()) ++airborneFrames;
  }
};

// Subscribes and never unsubscribes.
class JoyMute : public Component {
 public:
  static constexpr const char* kTypeName = "JoyMute";
};

class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    stickObject = &world.createObject("Joystick");
    stick = stickObject->addComponent<Joystick>();
    stick->joystickName = "Move_Turn_Joystick";
    listener = world.createObject("Handler").addComponent<JoyListener>();
  }
  Joysticks& sticks() { return Joysticks::of(world); }

  World world;
  GameObject* stickObject;
  Joystick* stick;
  JoyListener* listener;
};

TEST_F(JoystickTest, MovesEachFrameOffCentreThenOneMoveEnd) {
  world.step();
  EXPECT_TRUE(listener->heard.empty());

  sticks().setAxes("Move_Turn_Joystick", 0.25f, -0.5f);
  world.runFrames(3);
  // One move for each of the three frames, although the axes were set once.
  ASSERT_EQ(listener->heard.size(), 3u);
  for (auto& h : listener->heard) {
    EXPECT_EQ(h.name, "Move_Turn_Joystick");
    EXPECT_FALSE(h.end);
    EXPECT_FLOAT_EQ(h.axis.x, 0.25f);
    EXPECT_FLOAT_EQ(h.axis.y, -0.5f);
  }
  EXPECT_TRUE(stick->moving());

  sticks().release("Move_Turn_Joystick");
  world.runFrames(3);
  // Three moves and one move-end: the two frames after the end add nothing.
  ASSERT_EQ(listener->heard.size(), 4u);
  EXPECT_TRUE(listener->heard.back().end);
  EXPECT_EQ(listener->heard.back().axis, (Vec2{0, 0}));
  EXPECT_FALSE(stick->moving());
}

TEST_F(JoystickTest, OnlyTheStickOfThatNameMoves) {
  auto* other = world.createObject("Other").addComponent<Joystick>();
  other->joystickName = "Camera_Joystick";
  world.step();
  sticks().setAxes("Camera_Joystick", 1, 0);
  world.step();
  // The subscriber is not bound to one name and hears the other stick. A single entry also shows
  // that the centred one stayed silent.
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(listener->heard[0].name, "Camera_Joystick");
  EXPECT_EQ(stick->axis(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, HiddenStickSendsNothingAndLetsGoSilently) {
  world.step();
  sticks().setAxes("Move_Turn_Joystick", 0, 1);
  world.step();
  ASSERT_EQ(listener->heard.size(), 1u);

  stickObject->setActive(false);
  world.runFrames(2);
  // Released while hidden. If the stick still counted as moving when shown again, it would send a
  // late move-end.
  sticks().release("Move_Turn_Joystick");
  world.step();
  stickObject->setActive(true);
  world.runFrames(2);
  EXPECT_EQ(listener->heard.size(), 1u);  // neither moves while hidden nor a stale move-end
}

TEST_F(JoystickTest, SubscribersAreHeardExactlyWhileEnabledAndDroppedWhenDestroyed) {
  world.step();
  sticks().setAxes("Move_Turn_Joystick", 0, 1);
  listener->setEnabled(false);
  world.step();
  EXPECT_TRUE(listener->heard.empty());
  listener->setEnabled(true);
  world.step();
  // Only the frame after re-enabling is heard; moves missed while disabled are not made up for.
  EXPECT_EQ(listener->heard.size(), 1u);

  // Dropped without a call even when OnDisable never unsubscribed.
  auto* silent = world.createObject("Silent").addComponent<JoyMute>();
  Joysticks::of(world).subscribe(*silent, [](const JoystickMove&) { FAIL() << "destroyed subscriber called"; }, {});
  // Destroyed at once, so the subscriber is already gone when the next step delivers a move. The
  // one subscription left afterwards is the fixture's listener.
  world.destroyImmediate(silent->gameObject());
  world.step();
  EXPECT_EQ(sticks().subscriberCount(), 1u);
}

TEST_F(JoystickTest, CallbacksMayUnsubscribeAndSubscribeWhileBeingCalled) {
  auto* second = world.createObject("Second").addComponent<JoyListener>();
  // Disabling runs OnDisable, which unsubscribes the listener while its own callback is still on
  // the stack.
  listener->onMove = [](JoyListener& self, const JoystickMove&) { self.setEnabled(false); };
  JoyListener* late = nullptr;
  second->onMove = [&](JoyListener& self, const JoystickMove&) {
    // The new component subscribes in OnEnable, in the middle of a delivery. The check on late
    // keeps it to one, as this callback runs again in the second frame.
    if (!late) late = self.world().createObject("Late").addComponent<JoyListener>();
  };
  world.step();
  sticks().setAxes("Move_Turn_Joystick", 0.5f, 0);
  world.step();
  world.step();
  // Two frames were delivered: listener dropped out during the first, second heard both, and late
  // joined in time for the second.
  EXPECT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(second->heard.size(), 2u);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->heard.size(), 1u);  // from the frame after it subscribed
}

TEST_F(JoystickTest, AxesStayWithinTheUnitCircleAndIgnoreNonFiniteValues) {
  // Axes longer than 1 are scaled to length 1 and keep their direction: {3, 4} has length 5 and
  // becomes {0.6, 0.8}. A non-finite component counts as 0 while the other one is kept, so {NAN,
  // 0.5} gives {0, 0.5}.
  struct Case {
    float x, y;
    Vec2 want;
  } cases[] = {
      {0.3f, -0.4f, {0.3f, -0.4f}},
      {3, 4, {0.6f, 0.8f}},
      {-2, 0, {-1, 0}},
      {NAN, 0.5f, {0, 0.5f}},
      {INFINITY, -INFINITY, {0, 0}},
  };
  for (const auto& c : cases) {
    // No Joystick component is named "S" and no frame runs, so the limits are applied by Joysticks
    // itself.
    sticks().setAxes("S", c.x, c.y);
    EXPECT_NEAR(sticks().axes("S").x, c.want.x, 1e-6f) << c.x << "," << c.y;
    EXPECT_NEAR(sticks().axes("S").y, c.want.y, 1e-6f) << c.x << "," << c.y;
  }
  EXPECT_EQ(sticks().axes("never set"), (Vec2{0, 0}));
}

}  // namespace

namespace {

TEST_F(JoystickTest, DrivesItsTargetAtItsSpeedWithoutLiftingItOffTheGround) {
  world.createObject("Ground").addComponent<GroundCollider>();
  GameObject& player = world.createObject("Player");
  player.transform().setPosition({0, 1.1f, 0});
  player.addComponent<CharacterController>();
  player.addComponent<CharacterMotor>();
  stick->target = Ref<GameObject>(player);
  // For the target, x is the turn rate in degrees per second and y the forward speed in units per
  // second, both multiplied by the axis.
  stick->speed = {100, 10};
  world.runSeconds(1);
  // Added after the player has had a second to land, so the initial drop is not counted as
  // airborne.
  auto* watch = player.addComponent<GroundWatch>();

  sticks().setAxes("Move_Turn_Joystick", 0, 1);
  world.runSeconds(1);
  // Full axis 1 times speed 10 for one second gives 10 units along +Z.
  EXPECT_NEAR(player.transform().position().z, 10, 0.3f);
  EXPECT_NEAR(player.transform().position().x, 0, 1e-3f);

  sticks().setAxes("Move_Turn_Joystick", 0.5f, 0);
  world.runSeconds(1);
  // Half axis 0.5 times 100 degrees per second for one second gives 50 degrees.
  EXPECT_NEAR(player.transform().eulerAngles().y, 50, 1);

  stick->speed = {0, 0};  // held still, e.g. during a hit
  sticks().setAxes("Move_Turn_Joystick", 1, 0);
  const Vec3 at = player.transform().position();
  world.runSeconds(0.5f);
  EXPECT_NEAR(math::distance(player.transform().position(), at), 0, 1e-3f);
  EXPECT_NEAR(player.transform().eulerAngles().y, 50, 1);
  // Covers all the driving above: a single frame without ground contact would make a game script
  // see the player as falling.
  EXPECT_EQ(watch->airborneFrames, 0);
}

}  // namespace
