// The main menu's loading bar (first visit of a run only, one step every `loading_delay`
// frames) and the loader that brings in the level world with its progress bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "story/levels/menus/loadinBarMainMenu.h"
#include "story/levels/menus/loadingscene.h"

using namespace engine;
using namespace story;

namespace {

// The flag isShow is static and outlives each World, so it is cleared both before and after every
// test. Otherwise the first test to fill the bar would turn all later ones into later visits.
class LoadingBarTest : public ::testing::Test {
 protected:
  void SetUp() override { loadinBarMainMenu::isShow = false; }
  void TearDown() override { loadinBarMainMenu::isShow = false; }

  loadinBarMainMenu& makeBar(int delay, float top = loadinBarMainMenu::kFull) {
    auto* menuCanvas = world.createObject("Menu").addComponent<Canvas>();
    auto* loadingCanvas = world.createObject("LoadingCanvas").addComponent<Canvas>();
    auto* slider = world.createObject("Bar").addComponent<Slider>();
    // The slider's top is adjustable because it limits the value the bar can reach, which decides
    // when the loading ends.
    slider->maxValue = top;
    auto* bar = world.createObject("LoadingBar").addComponent<loadinBarMainMenu>();
    bar->mainmenuCanvas = menuCanvas;
    bar->loadingCanvas = loadingCanvas;
    bar->loadingSlider = slider;
    bar->loading_delay = delay;
    return *bar;
  }
  // Frames run until the menu shows (the first frame included); -1 when it never does.
  int framesUntilMenu(loadinBarMainMenu& bar) {
    // The limit keeps a bar that never finishes from hanging the test. The slowest case needs at
    // most 303 frames, so 1000 leaves ample room.
    for (int frame = 1; frame <= 1000; ++frame) {
      world.step();
      // Relies on the first frame having switched the menu canvas off. On every frame before the
      // menu appears the loading canvas must be on, so the screen is never without both.
      if (bar.mainmenuCanvas->enabled()) return frame;
      EXPECT_TRUE(bar.loadingCanvas->enabled());
    }
    return -1;
  }

  World world;
};

TEST_F(LoadingBarTest, TheFirstVisitFillsTheBarOneStepEveryDelayFramesThenShowsTheMenu) {
  struct Case {
    int delay, stepEvery;
    bool line;
  } cases[] = {{1, 1, false}, {3, 3, false}, {0, 1, true}, {-4, 1, true}};
  // Delays of 0 and -4 cannot divide a frame count usefully, so both behave like 1 and log one
  // line. A valid delay logs nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    // The case before this one has set the flag, and without clearing it the bar would be skipped.
    loadinBarMainMenu::isShow = false;
    world.console().clear();
    loadinBarMainMenu& bar = makeBar(c.delay);
    const int frames = framesUntilMenu(bar);
    // 100 steps, then the step that finds the bar full: 101 frames whose count the delay divides.
    EXPECT_GT(frames, 100 * c.stepEvery);
    EXPECT_LE(frames, 101 * c.stepEvery);
    EXPECT_FLOAT_EQ(bar.loadingSlider->value(), 100.0f);
    EXPECT_FALSE(bar.loadingCanvas->enabled());
    EXPECT_FALSE(bar.isStartLoading);
    EXPECT_TRUE(loadinBarMainMenu::isShow);
    EXPECT_EQ(world.console().count("loadinBarMainMenu: loading_delay " + std::to_string(c.delay) +
                                    " is below 1; 1 is used"),
              c.line ? 1 : 0);
    // Removes the finished bar component so that it does not keep running beside the one made for
    // the next case.
    world.destroy(bar.gameObject());
  }
}

TEST_F(LoadingBarTest, ALaterVisitOfTheRunShowsTheMenuAtOnce) {
  loadinBarMainMenu::isShow = true;
  loadinBarMainMenu& bar = makeBar(2);
  world.step();
  EXPECT_TRUE(bar.mainmenuCanvas->enabled());
  EXPECT_FALSE(bar.loadingCanvas->enabled());
  EXPECT_FALSE(bar.isStartLoading);
  // The extra frames prove that no step is still pending: the slider would have moved by now with
  // a delay of 2.
  world.runFrames(5);
  EXPECT_FLOAT_EQ(bar.loadingSlider->value(), 0.0f);
}

TEST_F(LoadingBarTest, ABarThatCannotReachAHundredEndsAtItsTop) {
  loadinBarMainMenu& bar = makeBar(1, 10);
  // Ten steps bring the value to its top of 10 and the eleventh finds it there. Waiting for a
  // fixed 100 would never end, and the helper would return -1.
  EXPECT_EQ(framesUntilMenu(bar), 11);
}

// The level text is in the library but not loaded, while Loading is already the active scene, as
// it is when the loader runs in the game.
class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() {
    // A stand-in level world big enough to load over several frames.
    std::string objects;
    // Writes the entries "Level0" to "Level199", with a comma before each one but the first so
    // that the list stays valid JSON.
    for (int i = 0; i < 200; ++i) objects += std::string(i ? "," : "") + R"({"name": "Level)" + std::to_string(i) + "\"}";
    scenes().addSceneText("MainScene", R"({"objects": [)" + objects + "]}");
    scenes().addSceneText("Loading", R"({"objects": [{"name": "LoaderRoot"}]})");
    scenes().loadSceneNow("Loading", false);
  }
  loadingscene& makeLoader() {
    GameObject& screen = world.createObject("LoadingScreen");
    auto* loader = screen.addComponent<loadingscene>();
    // The loader's screen is the object the component itself sits on, so switching it off at the
    // end also ends the component's own updates.
    loader->loadobj = &screen;
    loader->progressSlider = world.createObject("Progress").addComponent<Slider>();
    GameObject& panel = world.createObject("Panel");
    panel.addComponent<Image>()->sprite = "loading_first";
    loader->panel = &panel;
    loader->loadingSecondImage = "loading_second";
    return *loader;
  }
  SceneManager& scenes() { return world.system<SceneManager>(); }
  World world;
};

TEST_F(LoaderTest, TheBarShowsTheProgressOverNineTenthsAndTheScreenGoesWhenDone) {
  loadingscene& loader = makeLoader();
  Slider& bar = *loader.progressSlider;
  Image& background = *loader.panel->getComponent<Image>();
  std::vector<float> seen;
  // Stops at the frame that logs the completion, so the last recorded value is the finished bar.
  // The bound of 20 frames only matters when loading never completes.
  for (int frame = 0; frame < 20 && !world.console().contains("Loading complete"); ++frame) {
    world.step();
    seen.push_back(bar.value());
    // Checked on every frame, so the picture must change in the same frame in which the bar
    // reaches 0.4, not one later.
    EXPECT_EQ(background.sprite, bar.value() >= 0.4f ? "loading_second" : "loading_first") << bar.value();
  }
  EXPECT_EQ(loader.levelName, "MainScene");
  ASSERT_TRUE(world.console().contains("Loading complete"));
  // The start frame, the parse, four frames of objects, then into play.
  ASSERT_GE(seen.size(), 5u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_FLOAT_EQ(seen.front(), 0.0f);
  EXPECT_LT(seen[1], 0.4f);
  // A load waiting to be activated stands at 0.9, so dividing by 0.9 lets the bar reach its full
  // 1.
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  EXPECT_FALSE(loader.loadobj->activeSelf());
  EXPECT_TRUE(scenes().isLoaded("MainScene"));
  // The level is added to the loading scene and does not replace it: both stay loaded and Loading
  // remains the active one.
  EXPECT_TRUE(scenes().isLoaded("Loading"));
  EXPECT_EQ(scenes().activeSceneName(), "Loading");
  // The last entry of the list exists, so the load ran through to its end.
  EXPECT_NE(world.find("Level199"), nullptr);
}

TEST_F(LoaderTest, WhateverTheSceneKeyHoldsTheLevelWorldIsLoaded) {
  for (const char* stored : {"", "MainScene", "CrazyLevelScene", "../../etc"}) {
    SCOPED_TRACE(stored);
    // Each stored value needs a world of its own, since a level loaded by one case would make the
    // next one pass without loading. The loader here has no slider, panel or screen assigned and
    // must cope with that.
    World w;
    auto& s = w.system<SceneManager>();
    s.addSceneText("MainScene", R"({"objects": [{"name": "Driver"}]})");
    w.prefs().setString("Scene", stored);
    w.createObject("LoadingScreen").addComponent<loadingscene>();
    w.runFrames(5);
    EXPECT_TRUE(s.isLoaded("MainScene"));
    EXPECT_TRUE(w.console().contains("Loading complete"));
  }
}

TEST_F(LoaderTest, AMissingLevelWorldLeavesTheScreenUp) {
  // A separate world is used because the fixture's library already contains MainScene. The loader
  // must log the failure and keep its screen, as there is no level to show behind it.
  World w;
  GameObject& screen = w.createObject("LoadingScreen");
  screen.addComponent<loadingscene>()->loadobj = &screen;
  w.runFrames(5);
  EXPECT_TRUE(w.console().contains(R"(Scene "MainScene" is not in the scene library; nothing was loaded)"));
  EXPECT_FALSE(w.console().contains("Loading complete"));
  EXPECT_TRUE(screen.activeSelf());
}

}  // namespace
