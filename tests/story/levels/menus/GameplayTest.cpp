// The character selection: what each character shows, stepping within 0 to 2, buying at
// and just under the price, the rewarded video's results, the camera glide and Play.
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Transform.h"
#include "platform/packages/Ads.h"
#include "platform/packages/AppServices.h"
#include "tests/story/levels/menus/SelectionKit.h"

using namespace engine;
using namespace story;
using selection_test::SelectionTest;

namespace {

TEST_F(SelectionTest, EachCharacterShowsItsBarsAndWhetherItIsForSale) {
  struct Case {
    int character, car1, car2;
    float bars[4];
    bool priceTag;  // with buy and the lock; play is shown exactly when they are not
    const char* price;
    const char* hint;
  } cases[] = {
      {0, 0, 0, {0.6f, 0.6f, 0.5f, 0.5f}, false, "", ""},
      {1, 0, 0, {0.7f, 0.8f, 0.8f, 0.7f}, true, "2,000", "This Player Will unlock after 4th level"},
      {1, 1, 0, {0.7f, 0.8f, 0.8f, 0.7f}, false, "", ""},
      {2, 0, 0, {1, 1, 1, 1}, true, "3,500", "This Player Will unlock after 7th level"},
      {2, 0, 1, {1, 1, 1, 1}, false, "", ""},  // bought on an earlier visit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + " car1 " + std::to_string(c.car1) + " car2 " + std::to_string(c.car2));
    load(0, c.car1, c.car2);
    showCharacter(c.character);
    EXPECT_EQ(count(), c.character);
    const char* bars[] = {"HealthBar", "SpeedBar", "AttackBar", "DefenceBar"};
    for (int b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(fill(bars[b]), c.bars[b]) << bars[b];
    EXPECT_EQ(active("PriceTag"), c.priceTag);
    EXPECT_EQ(active("Buy"), c.priceTag);
    EXPECT_EQ(active("Lock"), c.priceTag);
    EXPECT_EQ(active("Play"), !c.priceTag);
    if (c.priceTag) {
      EXPECT_EQ(text("Price"), c.price);
      EXPECT_EQ(text("PlayerLevel"), c.hint);
    }
    for (int m = 0; m < 3; ++m) EXPECT_EQ(active(("Player" + std::to_string(m)).c_str()), m == c.character) << m;
    if (c.character > 0) {
      EXPECT_TRUE(world.find(("Player" + std::to_string(c.character)).c_str())->getComponent<Animator>()->isInState("Select"));
      EXPECT_EQ(played(("select_player" + std::to_string(c.character)).c_str()), 1);
    }
  }
}

TEST_F(SelectionTest, AFlagThatIsNeitherLockedNorBoughtOnlySwitchesTheModel) {
  load(0, 7);
  screen->nextteam();
  EXPECT_TRUE(world.console().contains("\"car1\" holds 7, neither locked nor bought: the buttons stay as they are"));
  EXPECT_TRUE(active("Player1"));
  EXPECT_FALSE(active("Player0"));
  EXPECT_FLOAT_EQ(fill("HealthBar"), 0.6f);  // still character 0's
  EXPECT_TRUE(active("Play"));
  EXPECT_FALSE(active("Buy"));
}

TEST_F(SelectionTest, NextOnTheLastAndBackOnTheFirstOnlyClick) {
  load();
  screen->backteam();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(played("touch"), 1);
  showCharacter(2);
  const int lines = world.console().countContaining("Count : ");
  screen->nextteam();
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(played("touch"), 4);
  EXPECT_EQ(world.console().countContaining("Count : "), lines);
  EXPECT_TRUE(active("Player2"));
  screen->backteam();
  screen->backteam();
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(active("Player0"));
  EXPECT_FALSE(active("Player1"));
  EXPECT_FALSE(active("Player2"));
}

TEST_F(SelectionTest, TheSelectionStartsAtZeroOnEveryVisit) {
  world.system<SelectedCharacter>().count = 2;
  load();
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(active("Player0"));
  EXPECT_FALSE(active("Player2"));
  EXPECT_FALSE(canvasShown("BuyCanvas"));
  EXPECT_FALSE(canvasShown("NotEnoughCanvas"));
  EXPECT_FALSE(canvasShown("NotAvailableCanvas"));
}

TEST_F(SelectionTest, BuyingNeedsTheWholePrice) {
  struct Case {
    int character, score;
    bool confirmation;
    int left;
  } cases[] = {{1, 1999, false, 1999}, {1, 2000, true, 0}, {2, 3499, false, 3499}, {2, 3500, true, 0}, {2, 5000, true, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + " with " + std::to_string(c.score));
    load(c.score);
    showCharacter(c.character);
    EXPECT_EQ(text("Score"), std::to_string(c.score));
    screen->bikeselect();
    EXPECT_EQ(canvasShown("BuyCanvas"), c.confirmation);
    EXPECT_EQ(canvasShown("NotEnoughCanvas"), !c.confirmation);
    EXPECT_FALSE(canvasShown("MainCanvas"));
    if (c.confirmation) {
      screen->BUYCAR();
    } else {
      screen->OK();
    }
    EXPECT_TRUE(canvasShown("MainCanvas"));
    EXPECT_FALSE(canvasShown("BuyCanvas"));
    EXPECT_FALSE(canvasShown("NotEnoughCanvas"));
    EXPECT_EQ(totalScore(), c.left);
    EXPECT_EQ(text("Score"), std::to_string(c.left));
    EXPECT_EQ(car(c.character), c.confirmation ? 1 : 0);
    EXPECT_EQ(active("Play"), c.confirmation);
    EXPECT_EQ(active("Buy"), !c.confirmation);
    EXPECT_EQ(active("Lock"), !c.confirmation);
    EXPECT_EQ(active("PriceTag"), !c.confirmation);
  }
}

TEST_F(SelectionTest, CancellingTheConfirmationSpendsNothing) {
  load(2500);
  showCharacter(1);
  screen->bikeselect();
  screen->DNTBUYCAR();
  EXPECT_TRUE(canvasShown("MainCanvas"));
  EXPECT_FALSE(canvasShown("BuyCanvas"));
  EXPECT_EQ(totalScore(), 2500);
  EXPECT_EQ(car(1), 0);
}

TEST_F(SelectionTest, ASecondConfirmationBuysNothingMore) {
  load(5000);
  showCharacter(1);
  screen->bikeselect();
  screen->BUYCAR();
  screen->BUYCAR();
  EXPECT_EQ(totalScore(), 3000);
  EXPECT_TRUE(world.console().contains("Character 1 is bought already: nothing is spent"));
  // A confirmation reached by name without the score (it fell since the panel opened).
  screen->nextteam();
  keys::kTotalScore.set(world.prefs(), 3499);
  screen->BUYCAR();
  EXPECT_EQ(car(2), 0);
  EXPECT_EQ(totalScore(), 3499);
  EXPECT_TRUE(world.console().contains("TotalScore 3499 is below the price 3500: nothing is bought"));
}

TEST_F(SelectionTest, CharacterZeroNeedsNoPurchase) {
  load(5000);
  screen->bikeselect();
  EXPECT_TRUE(canvasShown("MainCanvas"));
  EXPECT_FALSE(canvasShown("BuyCanvas"));
  EXPECT_TRUE(active("Play"));
  EXPECT_EQ(totalScore(), 5000);
}

// The video is asked for from the score panel, on character 1 with too little score.
TEST_F(SelectionTest, TheVideosResultUnlocksOrLendsTheCharacterForThisVisit) {
  struct Case {
    const char* result;
    bool boughtBefore;
    int car1;
    bool panelClosed;  // the score panel closes and the selection comes back
    const char* line;
  } cases[] = {
      {"Finished", false, 1, true, ""},
      {"Skipped", false, 0, false, "Ad Skipped"},
      {"Failed", false, 0, false, "Ad failed"},
      {"Skipped", true, 1, false, "Ad Skipped"},
      {"Failed", true, 1, false, "Ad failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result) + (c.boughtBefore ? " bought before" : " locked"));
    load(0, c.boughtBefore ? 1 : 0);
    ASSERT_TRUE(Ads::of(world).applySetting("Video.result", c.result));
    showCharacter(1);
    if (c.boughtBefore) {
      screen->buyflycar();  // the score panel, though nothing is for sale
    } else {
      screen->bikeselect();
    }
    ASSERT_TRUE(canvasShown("NotEnoughCanvas"));
    Ads::of(world).clearCalls();
    world.find("Selection")->sendMessage("watchVideo");
    EXPECT_EQ(Ads::of(world).shownCount(AdRole::Video, "showVideo"), std::string(c.result) == "Failed" ? 0 : 1);
    EXPECT_EQ(car(1), c.car1);
    EXPECT_EQ(totalScore(), 0);
    EXPECT_TRUE(active("Play"));
    EXPECT_FALSE(active("Buy"));
    EXPECT_FALSE(active("Lock"));
    EXPECT_EQ(canvasShown("NotEnoughCanvas"), !c.panelClosed);
    EXPECT_EQ(canvasShown("MainCanvas"), c.panelClosed);
    if (*c.line) {
      EXPECT_TRUE(world.console().contains(c.line));
    }

    // The next visit: only a watched video or a purchase keeps the character open.
    load(0, car(1));
    showCharacter(1);
    EXPECT_EQ(active("Play"), c.car1 == 1);
    EXPECT_EQ(active("Buy"), c.car1 == 0);
  }
}

TEST_F(SelectionTest, AVideoNotWatchedKeepsAnotherCharactersPurchase) {
  load(0, 1, 0);
  showCharacter(2);
  screen->ifVideoNotWatched();
  EXPECT_EQ(car(1), 1);
  EXPECT_EQ(car(2), 0);
  screen->backteam();
  screen->ifVideoNotWatched();
  EXPECT_EQ(car(1), 1);
}

TEST_F(SelectionTest, WithNoAdReadyTheVideoButtonOnlyClicks) {
  load();
  Ads& ads = Ads::of(world);
  ads.settings(AdRole::Video).ready = false;
  ads.settings(AdRole::Banner).ready = false;
  showCharacter(1);
  screen->bikeselect();
  const int clicks = played("touch");
  screen->watchVideo();
  EXPECT_EQ(played("touch"), clicks + 1);
  EXPECT_TRUE(world.console().contains("No rewarded video is ready: the character stays as it is"));
  EXPECT_EQ(car(1), 0);
  EXPECT_TRUE(canvasShown("NotEnoughCanvas"));
  EXPECT_TRUE(active("Buy"));
}

TEST(GlideTest, TheFractionGrowsWithTheTimeSinceTheStart) {
  struct Case {
    double elapsed;
    float speed, journey, fraction;
  } cases[] = {
      {0, 0.1f, 4, 0},    {20, 0.1f, 4, 0.5f}, {40, 0.1f, 4, 1},  {400, 0.1f, 4, 1},
      {5, 0.1f, 0, 1},    // no journey: at the end pose at once
      {5, 0, 4, 0},       {5, -1, 4, 0},       {5, 0.1f, -2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.elapsed) + " s, speed " + std::to_string(c.speed) + ", journey " +
                 std::to_string(c.journey));
    EXPECT_FLOAT_EQ(gameplay::glideFraction(c.elapsed, c.speed, c.journey), c.fraction);
  }
}

TEST_F(SelectionTest, TheCameraGlidesToTheShownCharactersPose) {
  load();
  Transform& camera = world.find("SelectCamera")->transform();
  const Vec3 pose1 = world.find("CameraPose1")->transform().position();
  screen->nextteam();
  world.runSeconds(1);
  const float x = camera.position().x;
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(x, pose1.x);
  world.runSeconds(40);  // from here on it jumps straight to each pose
  EXPECT_FLOAT_EQ(camera.position().x, pose1.x);
  screen->nextteam();
  world.step();
  EXPECT_FLOAT_EQ(camera.position().x, world.find("CameraPose2")->transform().position().x);
}

TEST_F(SelectionTest, WithNoJourneyTheCameraTakesTheEndPoseAtOnce) {
  loadOnly();
  GameObject* pose0 = world.find("CameraPose0");
  pose0->transform().setEulerAngles({10, 20, 0});
  // The camera starts on character 1's pose: a journey of length 0.
  world.find("SelectCamera")->transform().setPosition(world.find("CameraPose1")->transform().position());
  world.step();
  EXPECT_FLOAT_EQ(screen->journeyLength, 0.0f);
  world.step();
  const Transform& camera = world.find("SelectCamera")->transform();
  EXPECT_NEAR(math::distance(camera.position(), pose0->transform().position()), 0.0f, 1e-5f);
  EXPECT_NEAR(math::distance(camera.eulerAngles(), Vec3{10, 20, 0}), 0.0f, 1e-3f);
  EXPECT_TRUE(math::finite(camera.position()));
}

TEST_F(SelectionTest, ShortListsOfModelsAnimationsAndSoundsAreSkipped) {
  loadOnly();
  screen->selectedSound = {"select_player0", ""};
  screen->playerSelectAnimName = {"Select"};
  screen->bikes.resize(2);
  world.step();
  screen->nextteam();  // character 1: an empty sound, no animation name
  EXPECT_EQ(played(""), 0);
  EXPECT_TRUE(world.console().contains("Selected character 1 has no entry in playerSelectAnimName (1 entries); skipped"));
  screen->nextteam();  // character 2: no model, no sound
  EXPECT_TRUE(world.console().contains("Character 2 has no model in bikes (2 entries); skipped"));
  EXPECT_EQ(count(), 2);
}

TEST_F(SelectionTest, PlayLoadsTheNextSceneInBuildOrderAfterHalfASecond) {
  load();
  screen->playlevel();
  screen->playlevel();  // a second tap before the load
  EXPECT_FALSE(active("MainPanel"));
  world.runSeconds(0.4f);
  EXPECT_EQ(scenes().activeSceneName(), selection_test::kScene);
  world.runSeconds(0.2f);
  EXPECT_EQ(scenes().activeSceneName(), gameplay::kLevelSelectScene);
  EXPECT_EQ(scenes().activeSceneBuildIndex(), scenes().buildIndexOf(selection_test::kScene) + 1);
  EXPECT_EQ(world.console().countContaining("[levels] open:"), 1) << "the level select started once";
  EXPECT_EQ(count(), 0) << "character 0 when nothing was switched";
}

TEST_F(SelectionTest, TheChoiceOutlivesTheScreen) {
  load(0, 0, 1);
  showCharacter(2);
  screen->playlevel();
  world.runSeconds(1);
  EXPECT_EQ(scenes().activeSceneName(), gameplay::kLevelSelectScene);
  EXPECT_EQ(count(), 2);
}

TEST_F(SelectionTest, TheBackKeyHeldOnAnAndroidPhoneGoesToTheMainMenu) {
  for (Platform platform : {Platform::Android, Platform::Desktop}) {
    SCOPED_TRACE(static_cast<int>(platform));
    AppServices::of(world).setPlatform(platform);
    load();
    world.input().setKey("escape", true);
    world.runFrames(2);
    world.input().setKey("escape", false);
    EXPECT_EQ(scenes().activeSceneName(), platform == Platform::Android ? gameplay::kMenuScene : selection_test::kScene);
  }
}

}  // namespace
