// The level-select scene file loads cleanly, shows the open and locked levels, and each of
// its twelve buttons chooses its own level, by pointer as a player would.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "story/levels/LevelTypes.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace {

// The name serves twice: to load the scene, and with ".json" added to find console lines about its
// file.
constexpr const char* kScene = "CrazyLevelScene";

class CrazyLevelSceneTest : public ::testing::Test {
 protected:
  // Both stored numbers are written before the scene loads, so its scripts find them when they
  // start. By the time this returns, one frame has run and the buttons show their pictures.
  void load(int savedQuest) {
    TypeRegistry types(world.console());
    registerEngineTypes(types);
    story::registerLevelTypes(types);
    story::keys::kSavedQuest.set(world.prefs(), savedQuest);
    story::keys::kQuest.set(world.prefs(), 1);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    // An empty scene is enough here: choosing a level needs something to switch to, and the first
    // test tells by the active scene's name that the switch happened.
    scenes.addSceneText("Loading", R"({"objects": []})");
    ASSERT_NE(scenes.loadSceneNow(kScene, false), 0);
    world.step();
  }
  // Presses and releases the pointer on the centre of a level button.
  void clickLevel(int level) {
    GameObject* button = world.find("Level" + std::to_string(level));
    ASSERT_NE(button, nullptr);
    const Rect r = button->getComponent<RectTransform>()->screenRect();
    world.input().setMousePosition({r.x + r.width / 2, r.y + r.height / 2});
    // Press and release get a frame each, so the button sees the pointer go down and then come up.
    world.input().setMouseButton(0, true);
    world.step();
    world.input().setMouseButton(0, false);
    world.step();
  }
  World world;
};

TEST_F(CrazyLevelSceneTest, LoadsCleanlyAndShowsTheOpenAndLockedLevels) {
  // A mark of 2 opens levels 0 to 2 and locks 3 to 12.
  load(2);
  const Console& console = world.console();
  EXPECT_EQ(console.countContaining(std::string(kScene) + ".json"), 0) << "the scene file has mistakes";
  EXPECT_GE(world.system<SceneManager>().buildIndexOf(kScene), 0) << "in the build list";
  EXPECT_TRUE(console.contains("[levels] open: 0 1 2"));
  EXPECT_TRUE(console.contains("[levels] locked: 3 4 5 6 7 8 9 10 11 12"));
  EXPECT_TRUE(console.contains("[levels] Quest = 1"));
  // The picture names count from one, so Level2 shows "level3_open".
  EXPECT_EQ(world.find("Level2")->getComponent<Image>()->sprite, "level3_open");
  EXPECT_EQ(world.find("Level3")->getComponent<Image>()->sprite, "level_locked");

  // The locked level is tried first, because choosing the open one replaces this scene with
  // "Loading" and takes the buttons away.
  clickLevel(3);
  EXPECT_TRUE(console.contains("Level locked"));
  EXPECT_EQ(story::keys::kQuest.get(world.prefs()), 1);

  clickLevel(2);
  EXPECT_TRUE(console.contains("[levels] level 2 chosen: Quest = 2"));
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), "Loading");
}

TEST_F(CrazyLevelSceneTest, EachButtonChoosesItsOwnLevel) {
  // A mark of 11 opens levels 0 to 11, so none of the twelve buttons is refused.
  load(11);
  for (int level = 0; level < 12; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(clickButton(world, "Level" + std::to_string(level)));
    world.step();
    EXPECT_EQ(story::keys::kQuest.get(world.prefs()), level);
    EXPECT_TRUE(world.console().contains("[levels] level " + std::to_string(level) + " chosen: Quest = " +
                                         std::to_string(level)));
    if (level < 11) {
      // The loader replaced the screen: bring it back for the next button.
      ASSERT_NE(world.system<SceneManager>().loadSceneNow(kScene, false), 0);
      world.step();
    }
  }
}

}  // namespace
