#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/packages/AppServices.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "story/levels/progress/CLManager.h"
#include "story/levels/progress/CLProgress.h"
#include "story/levels/progress/LevelLockMarks.h"
#include "story/levels/progress/LevelSelectLog.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;
using namespace story;

namespace {

// The next quest is the current one plus one, held at INT_MAX so that it cannot wrap to a negative
// number. The mark rises just when that result is above it: from 5, passing 5 gives 6 and a
// console line, while with the mark already at 6 the same pass changes nothing and stays silent.
TEST(CLProgressTest, UpdateLevelWritesTheNextQuestAndOnlyRaisesTheUnlockMark) {
  struct Case {
    const char* what;
    int savedBefore, current;
    int quest, saved;  // after
    bool line;
  };
  const Case cases[] = {
      {"replaying quest 2 below the mark", 7, 2, 3, 7, false},
      {"passing the newest quest", 5, 5, 6, 6, true},
      {"passing the last quest", 11, 11, 12, 12, true},
      {"first quest on a fresh store", 0, 0, 1, 1, true},
      {"one below the mark", 6, 5, 6, 6, false},
      {"the largest number saturates", 3, INT_MAX, INT_MAX, INT_MAX, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    auto* progress = world.createObject("QuestManager").addComponent<CLProgress>();
    keys::kSavedQuest.set(world.prefs(), c.savedBefore);
    progress->updateLevel(keys::kQuest.name, c.current);
    EXPECT_EQ(keys::kQuest.get(world.prefs()), c.quest);
    EXPECT_EQ(keys::kSavedQuest.get(world.prefs()), c.saved);
    const std::vector<std::string> lines =
        c.line ? std::vector<std::string>{"Proceed to level : " + std::to_string(c.quest)} : std::vector<std::string>{};
    // The whole console is compared, so an extra line fails the case as surely as a missing one.
    EXPECT_EQ(world.console().lines(), lines);

    // The quiet form does the same and hands back the new value.
    World quiet;
    auto* other = quiet.createObject("QuestManager").addComponent<CLProgress>();
    keys::kSavedQuest.set(quiet.prefs(), c.savedBefore);
    EXPECT_EQ(other->getUpdatedLevel(keys::kQuest.name, c.current), c.quest);
    EXPECT_EQ(keys::kSavedQuest.get(quiet.prefs()), c.saved);
    EXPECT_TRUE(quiet.console().lines().empty());
  }
}

// Quest is set as well, to show that a reset leaves the level to play as it was.
TEST(CLProgressTest, ResetDataClearsOnlyTheUnlockMark) {
  World world;
  auto* progress = world.createObject("QuestManager").addComponent<CLProgress>();
  keys::kSavedQuest.set(world.prefs(), 9);
  keys::kQuest.set(world.prefs(), 4);
  progress->ResetData();
  EXPECT_EQ(keys::kSavedQuest.get(world.prefs()), 0);
  EXPECT_EQ(keys::kQuest.get(world.prefs()), 4);
}

// A level-select screen with `buttons` level buttons, each showing its scene picture.
struct LevelSelect {
  static constexpr const char* kClip = "touch";
  // The buttons become children of the container in number order, and sprites() reads them back in
  // that order. No frame runs here, so a test can still store its numbers before the screen
  // starts.
  LevelSelect(int buttons, std::vector<std::string> icons) {
    GameObject& screen = world.createObject("LevelManager");
    // With this off the source makes no sound by itself, so touch() stays null until the code
    // under test plays the clip.
    screen.addComponent<AudioSource>()->playOnAwake = false;
    select = screen.addComponent<CLManager>();
    select->levelIcons = std::move(icons);
    select->lockImage = "lock";
    select->soundTouch = kClip;
    GameObject& container = world.createObject("Levels");
    select->container = container;
    for (int i = 0; i < buttons; ++i) {
      GameObject& b = world.createObject("Level" + std::to_string(i));
      b.transform().setParent(&container.transform());
      b.addComponent<Image>()->sprite = "scene" + std::to_string(i);
    }
    // These empty scenes give a scene change somewhere to go.
    auto& scenes = world.system<SceneManager>();
    for (const char* name : {"MainMenu", "CharacterSelect", "Loading"}) scenes.addSceneText(name, R"({"objects": []})");
  }
  std::vector<std::string> sprites() const {
    std::vector<std::string> out;
    for (Transform* t : select->container->transform().children())
      out.push_back(t->gameObject().getComponent<Image>()->sprite);
    return out;
  }
  const AudioPlay* touch() { return world.system<AudioLog>().last(kClip); }
  bool loaderStarted() { return world.system<SceneManager>().activeSceneName() == CLManager::kLoaderScene; }

  World world;
  CLManager* select = nullptr;
};

// The mark itself counts as open: 3 opens buttons 0 to 3 and locks 4. A mark past the last button
// opens them all, and one below zero acts as 0 and logs a line.
TEST(LevelSelectTest, ButtonsShowTheirPictureUpToTheUnlockMarkAndTheLockPastIt) {
  struct Case {
    int saved;
    std::vector<std::string> sprites;
    const char* line;
  };
  const Case cases[] = {
      {0, {"open0", "lock", "lock", "lock", "lock"}, nullptr},
      // Button 3 is open but has no picture of its own: it keeps the scene's.
      {3, {"open0", "open1", "open2", "scene3", "lock"}, nullptr},
      {12, {"open0", "open1", "open2", "scene3", "scene4"}, nullptr},
      {-2, {"open0", "lock", "lock", "lock", "lock"}, "SavedQuest -2 is below 0; only level 0 is open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Three pictures for five buttons leave 3 and 4 without one, which separates an open button
    // lacking a picture from a locked one.
    LevelSelect s(5, {"open0", "open1", "open2"});
    keys::kSavedQuest.set(s.world.prefs(), c.saved);
    keys::kQuest.set(s.world.prefs(), 6);
    s.world.step();
    EXPECT_EQ(s.sprites(), c.sprites);
    EXPECT_EQ(s.select->level, 6);
    EXPECT_EQ(s.world.console().countContaining("SavedQuest"), c.line ? 1 : 0);
    if (c.line) {
      EXPECT_TRUE(s.world.console().contains(c.line));
    }
  }
}

TEST(LevelSelectTest, LockedButtonsShowTheirMarkAndOpenOnesHideIt) {
  struct Case {
    int saved;
    std::vector<bool> shown;  // each button's mark after the first frame
  };
  const Case cases[] = {
      {0, {false, true, true, true}},
      {2, {false, false, false, true}},
      {12, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    LevelSelect s(4, {"open0", "open1"});
    s.select->gameObject().addComponent<LevelLockMarks>();
    std::vector<GameObject*> marks;
    for (Transform* button : s.select->container->transform().children()) {
      GameObject& mark = s.world.createObject(LevelLockMarks::kMarkName);
      mark.transform().setParent(button);
      mark.setActive(c.saved < 1);  // the scene's state, which the marks replace
      marks.push_back(&mark);
    }
    keys::kSavedQuest.set(s.world.prefs(), c.saved);
    s.world.step();
    std::vector<bool> shown;
    for (GameObject* mark : marks) shown.push_back(mark->activeSelf());
    EXPECT_EQ(shown, c.shown);
  }
}

// A refused choice still plays the touch sound at full volume, but stores nothing. The extra step
// gives a scene change the chance to show itself before the loader is checked.
TEST(LevelSelectTest, ALockedLevelOnlyClicksAndSaysSo) {
  LevelSelect s(12, {});
  keys::kSavedQuest.set(s.world.prefs(), 1);
  keys::kQuest.set(s.world.prefs(), 1);
  s.world.step();
  s.select->setLevel(3);
  s.world.step();
  ASSERT_NE(s.touch(), nullptr);
  EXPECT_FLOAT_EQ(s.touch()->volume, 1);
  EXPECT_TRUE(s.world.console().contains(CLManager::kLevelLocked));
  EXPECT_EQ(keys::kQuest.get(s.world.prefs()), 1);
  EXPECT_FALSE(s.loaderStarted());
}

TEST(LevelSelectTest, AnOpenLevelIsStoredUnderTheLevelKeyAndStartsTheLoader) {
  // Thirteen buttons are needed to have a level 12, and a mark of 12 opens it.
  LevelSelect s(13, {});
  s.select->gameObject().addComponent<LevelSelectLog>();
  keys::kSavedQuest.set(s.world.prefs(), 12);
  s.world.step();
  s.select->setLevel(12);  // past the last quest: the level shows its end screen
  // The quest is stored before setLevel() returns, so whatever the loader brings up finds it. The
  // scene change itself is looked for one frame later.
  EXPECT_EQ(keys::kQuest.get(s.world.prefs()), 12);
  ASSERT_NE(s.touch(), nullptr);
  EXPECT_FLOAT_EQ(s.touch()->volume, 1);
  EXPECT_TRUE(s.world.console().contains("[levels] level 12 chosen: Quest = 12"));
  s.world.step();
  EXPECT_TRUE(s.loaderStarted());
}

// Unlike a locked level, a number below zero makes no sound at all; it just logs a line and leaves
// the stored quest alone.
TEST(LevelSelectTest, ANegativeLevelIsSkipped) {
  LevelSelect s(3, {});
  keys::kQuest.set(s.world.prefs(), 2);
  s.world.step();
  s.select->setLevel(-1);
  s.world.step();
  EXPECT_TRUE(s.world.console().contains("Level -1 does not exist (skipped)"));
  EXPECT_EQ(keys::kQuest.get(s.world.prefs()), 2);
  EXPECT_EQ(s.touch(), nullptr);
  EXPECT_FALSE(s.loaderStarted());
}

// No frame has run, so the click sound must not depend on the screen having started.
TEST(LevelSelectTest, ThePlainClickSoundIsQuieter) {
  LevelSelect s(0, {});
  s.select->ButtonClickSound();
  ASSERT_NE(s.touch(), nullptr);
  EXPECT_FLOAT_EQ(s.touch()->volume, CLManager::kClickVolume);
  EXPECT_TRUE(s.touch()->oneShot);
  EXPECT_TRUE(s.world.console().contains(CLManager::kSoundPlayed));
}

// The target comes from the build list, not from the order in which scenes were added:
// CrazyLevelScene at index 2 goes to index 1, CharacterSelect. At index 0 there is nothing before
// it, so the scene stays.
TEST(LevelSelectBackKey, GoesBackOneSceneInBuildOrderOnAndroidOnly) {
  struct Case {
    Platform platform;
    std::vector<std::string> buildList;
    std::string after;
  };
  const Case cases[] = {
      {Platform::Android, {"MainMenu", "CharacterSelect", "CrazyLevelScene"}, "CharacterSelect"},
      {Platform::Desktop, {"MainMenu", "CharacterSelect", "CrazyLevelScene"}, "CrazyLevelScene"},
      {Platform::Android, {"CrazyLevelScene", "MainMenu"}, "CrazyLevelScene"},  // nothing before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    World world;
    TypeRegistry types(world.console());
    // The scene text below names its component by type, so the type has to be registered before
    // the scene loads.
    types.add<CLManager>();
    AppServices::of(world).setPlatform(c.platform);
    auto& scenes = world.system<SceneManager>();
    scenes.addSceneText("MainMenu", R"({"objects": []})");
    scenes.addSceneText("CharacterSelect", R"({"objects": []})");
    scenes.addSceneText("CrazyLevelScene", R"({"objects": [{"components": [{"type": "CLManager"}]}]})");
    scenes.setBuildList(c.buildList);
    ASSERT_NE(scenes.loadSceneNow("CrazyLevelScene", false), 0);
    world.step();
    world.input().setKey("escape", true);
    // The key stays down for three frames, yet the message may appear once, so a held key counts
    // as one press.
    world.runFrames(3);
    EXPECT_EQ(scenes.activeSceneName(), c.after);
    if (c.buildList[0] == "CrazyLevelScene") {
      EXPECT_EQ(world.console().countContaining("No scene before \"CrazyLevelScene\""), 1) << "once a press";
    }
  }
}

}  // namespace
