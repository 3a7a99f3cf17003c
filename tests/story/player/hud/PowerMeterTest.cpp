// The story canvas HUD: the damage overlay, the power meter's timeline (with the pause) and
// the power indicator.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "story/player/hud/Health.h"
#include "story/player/hud/ShowPower.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using namespace story;

namespace {

class PowerMeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& p = world.createObject("Player");
    p.setTag("Player");
    stats = p.addComponent<StatusC>();
    overlay = world.createObject("Overlay").addComponent<Image>();
    meter = world.createObject("Power").addComponent<Image>();
    hud = world.createObject("HUD").addComponent<Health>();
    hud->image = Ref<Image>(overlay);
    hud->powerFront_Img = Ref<Image>(meter);
  }
  // Frames until the meter is empty, at most `limit`.
  int framesUntilEmpty(int limit) {
    for (int frames = 1; frames <= limit; ++frames) {
      world.step();
      if (meter->fillAmount() == 0) return frames;
    }
    return -1;
  }
  World world;
  StatusC* stats = nullptr;
  Image* overlay = nullptr;
  Image* meter = nullptr;
  Health* hud = nullptr;
};

TEST_F(PowerMeterTest, OverlayFollowsHealthButNotAtExactly100) {
  struct Case {
    int health;
    float fill;
  };
  const Case cases[] = {{99, 0.505f}, {50, 0.75f}, {16, 0.92f}, {15, 1}, {0, 1}, {120, 0.4f}, {250, 0}};
  EXPECT_EQ(hud->mainPlayer, Ref<GameObject>(stats->gameObject()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    stats->health = c.health;
    world.step();
    EXPECT_FLOAT_EQ(overlay->fillAmount(), c.fill);
  }
  stats->health = 99;
  world.step();
  stats->health = 100;  // healed back: the overlay stays
  world.runFrames(3);
  EXPECT_FLOAT_EQ(overlay->fillAmount(), 0.505f);
}

TEST_F(PowerMeterTest, MeterDrainsAFrameAtATimeTwoSecondsBehind) {
  hud->PowerUsed();
  world.runSeconds(1.98f);
  EXPECT_FLOAT_EQ(meter->fillAmount(), 1);
  world.runSeconds(0.1f);
  EXPECT_LT(meter->fillAmount(), 1);
  EXPECT_GT(meter->fillAmount(), 1 - 10 * Health::kDrainStep);
  EXPECT_FALSE(hud->isPowerUsed);
  // About 250 lowerings empty it; the frame after, the power counts as used.
  const int more = framesUntilEmpty(400);
  EXPECT_GE(more, 230);
  EXPECT_LE(more, 260);
  world.step();
  EXPECT_TRUE(hud->isPowerUsed);
  // The lowerings still under way find it empty and nothing starts now.
  world.runSeconds(3);
  EXPECT_EQ(meter->fillAmount(), 0);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(PowerMeterTest, RefillIsFollowedByTheLoweringsAlreadyUnderWay) {
  world.runSeconds(4);  // draining for 2 s, 2 s worth under way
  hud->PowerUsed();
  EXPECT_FALSE(hud->isPowerUsed);
  EXPECT_EQ(meter->fillAmount(), 1);
  world.runSeconds(1.9f);
  // The 2 s worth still lands: about 120 frames of it within these 1.9 s.
  EXPECT_LT(meter->fillAmount(), 1 - 100 * Health::kDrainStep);
  EXPECT_GT(meter->fillAmount(), 1 - 125 * Health::kDrainStep);
}

TEST_F(PowerMeterTest, PauseStartsNoLoweringsSoResumingDrainsAsBefore) {
  hud->PowerUsed();
  world.runSeconds(1);
  const std::size_t underWay = world.routineCount();
  world.time().setTimeScale(0);
  world.runFrames(600);  // ten seconds of pause
  EXPECT_EQ(world.routineCount(), underWay);
  EXPECT_EQ(meter->fillAmount(), 1);
  world.time().setTimeScale(1);
  world.runSeconds(1.5f);
  // Only the lowerings of the second before the pause, and a frame's each after that.
  EXPECT_GT(meter->fillAmount(), 1 - 70 * Health::kDrainStep);
  EXPECT_LT(meter->fillAmount(), 1 - 20 * Health::kDrainStep);
}

TEST_F(PowerMeterTest, WithoutImagesOrPlayerNothingMoves) {
  World bare;
  auto* lonely = bare.createObject("HUD").addComponent<Health>();
  bare.runFrames(3);
  EXPECT_FALSE(lonely->mainPlayer);
  EXPECT_TRUE(bare.console().contains("HUD: Health has no overlay image; it shows no damage"));
  EXPECT_TRUE(bare.console().contains("HUD: Health has no power meter image"));
  EXPECT_EQ(bare.routineCount(), 0u);
}

TEST_F(PowerMeterTest, ShowPowerShowsAndHidesTheIndicator) {
  GameObject& indicator = world.createObject("Indicator");
  GameObject& button = world.createObject("Button");
  button.addComponent<ShowPower>()->showPower = Ref<GameObject>(indicator);
  button.sendMessage("DisablePower");
  EXPECT_FALSE(indicator.activeSelf());
  button.sendMessage("EnablePower");
  EXPECT_TRUE(indicator.activeSelf());
  button.addComponent<ShowPower>()->DisablePower();  // none set: nothing
}

}  // namespace
