#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/movement/PlayerInputController.h"
#include "tests/rpg/fighters/PlayerKit.h"

using namespace engine;
using namespace rpg;

namespace {

class PlayerInputControllerTest : public ::testing::Test {
 protected:
  // The controller is added inside the kit's build callback. Rolls are switched on for all tests
  // here, and the textures get names so that gaugeDrawn() can find the gauge.
  void SetUp() override {
    kit.build([this](GameObject& p) {
      move = p.addComponent<PlayerInputController>();
      move->dodgeRollSetting.canDodgeRoll = true;
      move->staminaGauge.name = "gauge";
      move->staminaBorder.name = "gauge frame";
    });
    world.runSeconds(1);  // comes to rest on the ground
    ASSERT_TRUE(kit.controller->isGrounded());
  }
  float now() const { return static_cast<float>(world.time().time()); }
  // Holds a key for one frame.
  void tapKey(const std::string& key) {
    // Released without another step, so the release is first seen in the next frame the caller
    // runs.
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
  }
  // Two taps whose presses are `gap` seconds apart.
  void doubleTap(const std::string& first, const std::string& second, float gap) {
    // A gap of 0.25 s is 15 frames: the first tap takes one, 14 more follow, and the second press
    // falls on the fifteenth. Rounding keeps a product just below a whole number from losing a
    // frame.
    const int frames = static_cast<int>(std::lround(gap * 60));
    tapKey(first);
    world.runFrames(frames - 1);
    tapKey(second);
  }
  bool gaugeDrawn() const {
    for (const GuiDrawItem& item : world.findSystem<Gui>()->drawList())
      if (item.texture == "gauge") return true;
    return false;
  }

  World world;
  rpg::kit::PlayerKit kit{world};
  PlayerInputController* move = nullptr;
};

TEST_F(PlayerInputControllerTest, DoubleTapsRollInsideTheirDirectionsWindows) {
  struct Case {
    const char* first;
    const char* second;
    float gap;
    bool rolls;
    Vec3 dir;
  };
  // The window depends on the direction of the second key. Forward still rolls at 0.35 s but not
  // at 0.5 s, while left and right have already closed at 0.35 s; a gap of 0.05 s is too short. So
  // d then w rolls at 0.35 s, and a then d does not.
  const Case cases[] = {
      {"w", "w", 0.05f, false, {}},       {"w", "w", 0.25f, true, {0, 0, 1}},  {"w", "w", 0.35f, true, {0, 0, 1}},
      {"w", "w", 0.5f, false, {}},        {"s", "s", 0.25f, true, {0, 0, -1}}, {"a", "a", 0.25f, true, {-1, 0, 0}},
      {"a", "a", 0.35f, false, {}},       {"d", "d", 0.05f, false, {}},        {"d", "d", 0.25f, true, {1, 0, 0}},
      // One stamp for all four directions.
      {"w", "d", 0.25f, true, {1, 0, 0}}, {"d", "w", 0.35f, true, {0, 0, 1}},  {"a", "d", 0.35f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second << " " << c.gap << " s");
    world.runSeconds(1);  // past every window, stamina back
    move->stamina = 100;
    doubleTap(c.first, c.second, c.gap);
    // Read right after the second press: the roll begins in that same frame.
    EXPECT_EQ(move->dodging, c.rolls);
    EXPECT_EQ(kit.status->dodge, c.rolls);
    // Without a roll dir is not compared; the empty vectors in the table are fillers.
    if (c.rolls) {
      EXPECT_EQ(move->dir, c.dir);
    }
  }
}

TEST_F(PlayerInputControllerTest, ARollCoversFourUnitsInHalfASecondWhileEveryHitIsEvaded) {
  const Vec3 start = kit.player->transform().position();
  doubleTap("w", "w", 0.25f);
  ASSERT_TRUE(move->dodging);
  // Just short of the half second, so the roll must still be on and the motor must not take
  // control from the player. The next 0.1 s carries it past the end.
  world.runSeconds(0.45f);
  EXPECT_TRUE(kit.status->dodge);
  EXPECT_FALSE(kit.motor->canControl);
  world.runSeconds(0.1f);
  EXPECT_FALSE(move->dodging);
  EXPECT_FALSE(kit.status->dodge);
  EXPECT_TRUE(kit.motor->canControl);
  EXPECT_TRUE(move->recover);
  EXPECT_NEAR(kit.player->transform().position().z - start.z, 4, 0.3f);
}

TEST_F(PlayerInputControllerTest, ARollNeeds25StaminaAndNeverLeavesLessThanNone) {
  struct Case {
    float stamina;
    int staminaUse;
    bool rolls;
    float left;
  };
  // The threshold of 25 stands apart from the cost: 24 stamina does not allow a roll that costs
  // 10, and 30 allows one that costs 40, which leaves 0 rather than -10.
  for (const Case& c : {Case{24, 25, false, 24}, Case{25, 25, true, 0}, Case{30, 40, true, 0}, Case{24, 10, false, 24}}) {
    SCOPED_TRACE(testing::Message() << c.stamina << " stamina, roll costs " << c.staminaUse);
    world.runSeconds(1);
    // Recovery left over from the last roll would add stamina between the taps and spoil the exact
    // values.
    move->recover = false;
    move->dodgeRollSetting.staminaUse = c.staminaUse;
    move->stamina = c.stamina;
    doubleTap("w", "w", 0.25f);
    EXPECT_EQ(move->dodging, c.rolls);
    EXPECT_FLOAT_EQ(move->stamina, c.left);
  }
}

TEST_F(PlayerInputControllerTest, NoRollWhileRollsAreOff) {
  move->dodgeRollSetting.canDodgeRoll = false;
  doubleTap("w", "w", 0.25f);
  EXPECT_FALSE(move->dodging);
}

TEST_F(PlayerInputControllerTest, ASprintFromFullStaminaLastsFourSecondsThenRecoversAfter1point4) {
  EXPECT_FALSE(gaugeDrawn());
  world.input().setKey("w", true);
  world.input().setKey("left shift", true);
  world.step();
  const float started = now();
  ASSERT_TRUE(move->sprint);
  world.step();
  // Sprinting doubles the forward limit of 6, which must be back as soon as the sprint ends.
  EXPECT_FLOAT_EQ(kit.motor->movement.maxForwardSpeed, 12);
  EXPECT_TRUE(gaugeDrawn());
  while (move->sprint && now() < started + 6) world.step();
  // A point every 0.04 s: each wait ends on the first frame after it, three frames at 60
  // frames a second, so the 100 points take 5 s here (4 s at a fine frame rate).
  EXPECT_NEAR(now() - started, 100 * 3 / 60.0f, 0.05f);
  EXPECT_FLOAT_EQ(move->stamina, 0);
  EXPECT_FLOAT_EQ(kit.motor->movement.maxForwardSpeed, 6);
  const float ended = now();
  // Shift goes up so that no new sprint can start while the wait for the first recovered point is
  // timed.
  world.input().setKey("left shift", false);
  while (move->stamina == 0 && now() < ended + 3) world.step();
  EXPECT_NEAR(now() - ended, 1.4f, 0.05f);
  world.input().setKey("w", false);
  // Long enough to fill up again. At full stamina recovery switches itself off and the gauge is no
  // longer drawn.
  world.runSeconds(10);
  EXPECT_FLOAT_EQ(move->stamina, 100);
  EXPECT_FALSE(move->recover);
  EXPECT_FALSE(gaugeDrawn());
}

TEST_F(PlayerInputControllerTest, ASprintEndsOnEachOfItsFourEnds) {
  struct Case {
    const char* what;
    void (*end)(World&);
    bool startsAgain;  // Left Shift and forward still held: a new sprint starts in that frame
  };
  // Lambdas without captures convert to plain function pointers, so each gets the world as an
  // argument.
  const Case cases[] = {
      {"forward released", [](World& w) { w.input().setKey("w", false); }, false},
      {"Fire1 pressed", [](World& w) { w.input().setButton("Fire1", true); }, true},
      {"shift released", [](World& w) { w.input().setKey("left shift", false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.runSeconds(0.5f);
    world.input().setKey("w", true);
    world.input().setKey("left shift", true);
    world.runFrames(10);
    ASSERT_TRUE(move->sprint);
    c.end(world);
    world.step();
    // After Fire1 the sprint flag is true again within the same frame, so it cannot show that the
    // sprint ended. The recovery flag and the speed of 6 show it in all three cases.
    EXPECT_EQ(move->sprint, c.startsAgain);
    EXPECT_TRUE(move->recover);
    EXPECT_FLOAT_EQ(kit.motor->movement.maxForwardSpeed, 6);
    EXPECT_GT(move->stamina, 0);
    // Everything is released, so that the next case does not start with a held button or a running
    // sprint.
    world.input().setKey("w", false);
    world.input().setKey("left shift", false);
    world.input().setButton("Fire1", false);
  }
  // The fourth end, stamina running out, is the sprint's length above.
}

TEST_F(PlayerInputControllerTest, InputIsSquaredSoDiagonalsAreNoFaster) {
  world.input().setAxis("Horizontal", 0.5f);
  world.step();
  // 0.5 squared is 0.25, so half a stick gives a quarter of the input. Both axes at 1 would have a
  // length of about 1.41, which must come out as 1.
  EXPECT_NEAR(math::length(kit.motor->inputMoveDirection), 0.25f, 1e-4f);
  world.input().setAxis("Horizontal", 1);
  world.input().setAxis("Vertical", 1);
  world.step();
  EXPECT_NEAR(math::length(kit.motor->inputMoveDirection), 1, 1e-4f);
}

TEST_F(PlayerInputControllerTest, AFrozenPlayerStopsAndReadsNoInput) {
  world.input().setKey("w", true);
  world.runFrames(5);
  EXPECT_GT(math::length(kit.motor->inputMoveDirection), 0);
  // Forward stays held throughout, so a direction of zero shows that input is ignored, not that it
  // has stopped.
  kit.status->freeze = true;
  world.input().setKey("left shift", true);
  world.runFrames(5);
  EXPECT_EQ(kit.motor->inputMoveDirection, Vec3(0, 0, 0));
  EXPECT_FALSE(move->sprint);
}

}  // namespace
