// The scene files "MainMenu" and "Loading" load cleanly and play their part of the road:
// the loading bar, the buttons appearing, Play to the next scene in build order, and the
// loader bringing in the level world.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/packages/FurtherInterstitial.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/menus/loadinBarMainMenu.h"

using namespace engine;

namespace {

// Runs the real scene files of the main menu and the loader frame by frame and judges them by what
// a player would see: which canvases are enabled, which objects are active and which scene is
// current. The constructor registers the component types and sets the scene folder, so a test only
// loads a scene and lets time pass. The World is new for each test, but loadinBarMainMenu::isShow
// is static and outlives it, so the flag is cleared before and after.
class MenuScenesTest : public ::testing::Test {
 protected:
  MenuScenesTest() {
    TypeRegistry types(world.console());
    types.add<Canvas>().add<RectTransform>().add<Image>().add<Text>().add<Button>().add<Slider>();
    types.add<AudioSource>().add<Camera>().add<FurtherInterstitial>();
    story::registerLevelTypes(types);
    scenes().setFolder(GAME_SCENES_DIR);
    story::loadinBarMainMenu::isShow = false;
  }
  ~MenuScenesTest() override { story::loadinBarMainMenu::isShow = false; }
  SceneManager& scenes() { return world.system<SceneManager>(); }
  // False for a missing object as well as for a disabled canvas; an object that is found must
  // carry a Canvas.
  bool canvasShown(const char* name) const {
    GameObject* o = world.find(name);
    return o && o->getComponent<Canvas>()->enabled();
  }
  bool active(const char* name) const {
    GameObject* o = world.find(name);
    return o && o->activeInHierarchy();
  }

  World world;
};

TEST_F(MenuScenesTest, TheMainMenuShowsItsBarOnceAndItsButtonsAfterTwoAndFourSeconds) {
  ASSERT_NE(scenes().loadSceneNow("MainMenu", false), 0);
  world.step();
  EXPECT_TRUE(canvasShown("LoadingCanvas"));
  EXPECT_FALSE(canvasShown("MenuCanvas"));
  EXPECT_FALSE(active("Play"));
  EXPECT_FALSE(active("ExitScreen"));
  // With the step above this makes 111 frames, and 111 / 60 = 1.85 s: past the bar, but short of
  // the two seconds at which Reset and Exit appear.
  world.runFrames(110);  // 1.85 s
  EXPECT_FALSE(canvasShown("LoadingCanvas"));
  EXPECT_TRUE(canvasShown("MenuCanvas"));
  EXPECT_FALSE(active("Reset"));
  world.runSeconds(0.5f);
  EXPECT_TRUE(active("Reset"));
  EXPECT_TRUE(active("Exit"));
  EXPECT_FALSE(active("Play"));
  // From 2.35 s to 4.35 s, past the four second mark for Play.
  world.runSeconds(2);
  EXPECT_TRUE(active("Play"));
  EXPECT_EQ(world.console().countContaining("MainMenu.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(world.prefs().getInt("Tutorial"), 1);

  // Play: the splash ad, then the next scene in build order (a stand-in selection here).
  scenes().addSceneText("CharacterSelect", R"({"objects": [{"name": "Selection"}]})");
  scenes().setBuildList({"MainMenu", "CharacterSelect"});
  ASSERT_TRUE(clickButton(world, "Play"));
  world.runFrames(2);
  EXPECT_EQ(scenes().activeSceneName(), "CharacterSelect");
  EXPECT_EQ(Ads::of(world).shownCount(AdRole::Splash, "showSplash"), 1);

  // Back in the same run: no bar.
  scenes().loadScene("MainMenu");
  // The first visit left the static flag set, so this one goes straight to the menu canvas.
  world.runFrames(2);
  EXPECT_TRUE(canvasShown("MenuCanvas"));
  EXPECT_FALSE(canvasShown("LoadingCanvas"));
}

TEST_F(MenuScenesTest, TheLoaderBringsInTheLevelWorldAndHidesItsScreen) {
  // A scene of one object serves as the level world; finding LevelDriver later shows that it was
  // loaded.
  scenes().addSceneText("MainScene", R"({"objects": [{"name": "LevelDriver"}]})");
  ASSERT_NE(scenes().loadSceneNow("Loading", false), 0);
  world.runFrames(5);
  EXPECT_TRUE(world.console().contains("Loading complete"));
  EXPECT_EQ(world.console().countContaining("Loading.json"), 0) << "the scene file has mistakes";
  EXPECT_NE(world.find("LevelDriver"), nullptr);
  EXPECT_FALSE(active("LoadingScreen"));
  // The loader scene stays loaded beside the level world, so its screen has to be hidden
  // explicitly.
  EXPECT_TRUE(scenes().isLoaded("Loading"));
}

}  // namespace
