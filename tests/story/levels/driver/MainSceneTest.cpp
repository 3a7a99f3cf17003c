// The level world "MainScene" loads cleanly, shows the banner ad and sets up quest 0 on its first frame; its
// zone-1 targets are real fighters whose deaths count on the target panel, and a reported
// success ends in the success box. Every quest's set-up finds the level actions' objects:
// no missing reference or list entry, the first guidance target shown, the car reachable.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "tests/story/levels/LevelWorldKit.h"

#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/Text.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

class MainSceneTest : public ::testing::Test {
 protected:
  MainSceneTest() {
    levelworldtest::setUpLevelWorld(world);
  }
  bool active(const char* name) const {
    GameObject* o = world.find(name);
    return o && o->activeInHierarchy();
  }
  // The HUD, and with it the target panel, is hidden during the intro.
  std::string amountOf(const char* row) const {
    for (GameObject* o : world.allObjects())
      if (o->name() == row) return o->getComponent<Text>()->text;
    return "no row";
  }

  World world;
};

TEST_F(MainSceneTest, QuestZeroIsSetUpOnTheFirstFrame) {
  ASSERT_NE(world.system<SceneManager>().loadSceneNow("MainScene", false), 0);
  world.step();
  EXPECT_EQ(world.console().countContaining("MainScene.json"), 0) << "the scene file has mistakes";
  story::QuestManager* driver = story::QuestManager::Instance(world);
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(driver->startQuest);
  EXPECT_TRUE(Ads::of(world).bannerShown()) << "the level's start shows the banner through the scene's ad object";
  EXPECT_EQ(world.console().countContaining("Quest 0 set up"), 1);
  EXPECT_EQ(world.console().countContaining("arrow targets: 4"), 1) << "quest 0 has its four zones";

  EXPECT_TRUE(active("Zone1Enemies"));
  EXPECT_FALSE(active("Zone2Enemies"));
  EXPECT_TRUE(active("CutSceneCam"));
  EXPECT_TRUE(active("IntroCam0"));
  EXPECT_TRUE(active("InfoBox"));
  EXPECT_EQ(world.find("InfoText")->getComponent<Text>()->text, driver->getComponent<story::Quests>()->quest);
  EXPECT_EQ(amountOf("GoonAmount"), "2");
  EXPECT_FALSE(active("Thief")) << "quest 0 has no thieves";
  EXPECT_EQ(world.find("Player")->transform().position(), world.find("StartPos0")->transform().position());

  world.runSeconds(5.2f);
  EXPECT_FALSE(active("CutSceneCam"));
  EXPECT_TRUE(active("InfoBox"));
  driver->StartOk();
  EXPECT_FALSE(active("InfoBox"));

  // Both goons of zone 1 fall; the success comes through the level actions.
  for (auto* enemy : world.find("Zone1Enemies")->getComponentsInChildren<story::StatusC>()) enemy->OnDamage(10000, 0);
  world.step();
  EXPECT_EQ(amountOf("GoonAmount"), "0");
  story::UsefulFunctions::Instance(world)->SuccessLevel();
  world.runSeconds(6.5f);
  EXPECT_TRUE(active("SuccessBox"));
  EXPECT_EQ(world.time().timeScale(), 0);
}

// The HUD's fight buttons, each with its label, hold the story input's buttons while held;
// the attack and combo buttons land the rig's hits, the skills cost their mana.
TEST_F(MainSceneTest, TheFightButtonsHoldTheStoryInput) {
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, 0));
  world.runSeconds(5.2f);
  story::QuestManager::Instance(world)->StartOk();
  world.runSeconds(0.6f);
  struct Case {
    const char* button;
    const char* input;
    const char* label;
  };
  const Case cases[] = {{"Attack", "attack", "ATTACK"}, {"Combo", "Fire3", "COMBO"},
                        {"RobotFire", "RobotFire", "BLAST"}, {"StrongPunch", "strongPunch", "SMASH"},
                        {"WolfAttack", "wolfAtk", "CLAW"}, {"Jump", "jump", "JUMP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    GameObject* button = world.find(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    const Text* label = button->getComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.label);
    ASSERT_TRUE(pressHold(world, c.button));
    world.runFrames(2);
    EXPECT_TRUE(world.input().getButton(c.input));
    ASSERT_TRUE(releaseHold(world, c.button));
    world.runFrames(2);
    EXPECT_FALSE(world.input().getButton(c.input));
    world.runSeconds(1.5f);
  }
  EXPECT_EQ(world.findWithTag("Player")->getComponent<story::StatusC>()->mana, 100 - 20 - 30 - 20)
      << "the three skill buttons cast: 20, 30 and 20 mana";
}

class MainSceneQuestStartTest : public MainSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  // The lines of the level actions about a scene object or list entry they did not find.
  std::string misses() {
    std::string found;
    for (const std::string& line : world.console().lines())
      if (line.find("is not set in the scene") != std::string::npos ||
          (line.find("skipped") != std::string::npos && line.find("has no entry in") != std::string::npos) ||
          line.find("No car or car position") != std::string::npos ||
          line.find("No vehicle camera") != std::string::npos || line.find("No car exit point") != std::string::npos)
        found += line + "\n";
    return found;
  }
};

TEST_P(MainSceneQuestStartTest, EveryQuestsSetUpFindsTheActionsObjects) {
  const int quest = GetParam();
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, quest));
  EXPECT_EQ(world.console().countContaining("Quest " + std::to_string(quest) + " set up"), 1);
  world.runSeconds(5.2f);
  EXPECT_EQ(world.console().countContaining("MainScene.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(misses(), "") << "the quest's set-up misses nothing";

  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  ASSERT_NE(actions, nullptr);
  ASSERT_FALSE(actions->currentTargets.empty());
  GameObject* first = actions->currentTargets[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy()) << "the first arrow target is shown";
  EXPECT_EQ(world.console().count("arrow target 0: " + first->name()), 1);

  // Into the car and out again: the car camera, the car and the exit point are there.
  actions->EnableVehicle();
  EXPECT_TRUE(active("CarCameraRig"));
  EXPECT_FALSE(active("Player"));
  EXPECT_FALSE(active("MainCamera"));
  actions->EnablePlayer();
  EXPECT_TRUE(active("Player"));
  EXPECT_TRUE(active("MainCamera"));
  EXPECT_FALSE(active("CarCameraRig"));
  EXPECT_EQ(world.find("Player")->transform().position(), world.find("CarExitSpot")->transform().position());
  EXPECT_EQ(misses(), "") << "the car round trip misses nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryQuest, MainSceneQuestStartTest, ::testing::Range(0, 12));

}  // namespace
