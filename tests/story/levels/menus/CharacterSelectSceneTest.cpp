// The scene "CharacterSelect" loads cleanly, sits between the main menu and the level select
// in build order, and its buttons reach the screen; a scripted player goes from the main
// menu through the selection to the level select by pointer clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasEvents.h"
#include "story/levels/menus/loadinBarMainMenu.h"
#include "tests/story/levels/menus/SelectionKit.h"

using namespace engine;
using selection_test::kScene;
using selection_test::SelectionTest;

namespace {

TEST_F(SelectionTest, TheSceneLoadsCleanlyBetweenTheMenuAndTheLevelSelect) {
  load(1234);
  EXPECT_EQ(world.console().countContaining(std::string(kScene) + ".json"), 0) << "the scene file has mistakes";
  const int here = scenes().buildIndexOf(kScene);
  EXPECT_EQ(scenes().buildIndexOf("MainMenu"), here - 1);
  EXPECT_EQ(scenes().buildIndexOf(story::gameplay::kLevelSelectScene), here + 1);
  EXPECT_EQ(text("Score"), "1234");
  EXPECT_TRUE(canvasShown("MainCanvas"));
  EXPECT_FALSE(active("Buy"));
  EXPECT_FALSE(active("Lock"));
  EXPECT_FALSE(active("PriceTag"));
  EXPECT_TRUE(active("Play"));
  EXPECT_EQ(screen->bikes.size(), 3u);
  EXPECT_GT(screen->journeyLength, 0.0f);

  // Every button of every panel reaches an operation of the screen.
  for (const char* panel : {"BuyCanvas", "NotEnoughCanvas", "NotAvailableCanvas"})
    world.find(panel)->getComponent<Canvas>()->setEnabled(true);
  for (Button* button : world.find("MainCanvas")->getComponentsInChildren<Button>(true)) button->click();
  for (const char* panel : {"BuyCanvas", "NotEnoughCanvas", "NotAvailableCanvas"})
    for (Button* button : world.find(panel)->getComponentsInChildren<Button>(true)) button->click();
  EXPECT_EQ(world.console().countContaining("has the operation"), 0);
  EXPECT_EQ(world.console().countContaining("is missing"), 0);
}

// Pointer positions are the buttons' centres, pixels from the bottom left of 1280 x 720.
constexpr const char* kRun = R"(
# the main menu: Play shows 4 s after the start
at 300 click 640 400
# the selection starts two frames later
at 320 click 1140 360
# character 1 costs 2,000: buy, then Yes
at 330 click 640 110
at 340 click 520 280
# character 2 costs 3,500: buy finds too little score; the video fails; OK
at 350 click 1140 360
at 360 click 640 110
at 370 click 760 280
at 380 click 520 280
# back to character 1, and Play
at 390 click 140 360
at 400 click 1040 80
)";

TEST_F(SelectionTest, AScriptedPlayerBuysACharacterAndGoesOnToTheLevelSelect) {
  story::loadinBarMainMenu::isShow = false;
  story::keys::kTotalScore.set(world.prefs(), 2000);
  ASSERT_TRUE(Ads::of(world).applySetting("Video.result", "Failed"));
  auto script = std::make_unique<ScriptedInput>(kRun, "selection run", world.console());
  const ScriptedInput* run = script.get();
  world.input().addSource(std::move(script));

  scenes().loadScene("MainMenu");
  while (!run->finished()) world.step();
  EXPECT_EQ(scenes().activeSceneName(), kScene);
  world.runSeconds(1);

  const Console& console = world.console();
  EXPECT_EQ(console.countContaining("selection run"), 0) << "every line of the script reads";
  EXPECT_EQ(console.count("Count : 1"), 1);
  EXPECT_EQ(console.count("Count : 2"), 1);
  EXPECT_TRUE(console.contains("Ad failed"));
  EXPECT_EQ(story::keys::kCar1.get(world.prefs()), 1);
  EXPECT_EQ(story::keys::kCar2.get(world.prefs()), 0);
  EXPECT_EQ(totalScore(), 0);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(scenes().activeSceneName(), story::gameplay::kLevelSelectScene);
  EXPECT_TRUE(console.contains("[levels] open: 0"));
  story::loadinBarMainMenu::isShow = false;
}

}  // namespace
