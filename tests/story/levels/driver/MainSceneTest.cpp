// The level world "MainScene" loads cleanly and sets up quest 0 on its first frame; its
// zone-1 targets are real fighters whose deaths count on the target panel, and a reported
// success ends in the success box.
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/Text.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/PlayerTypes.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

class MainSceneTest : public ::testing::Test {
 protected:
  MainSceneTest() {
    TypeRegistry types(world.console());
    registerEngineTypes(types);
    story::registerPlayerTypes(types);
    story::registerLevelTypes(types);
    world.system<SceneManager>().setFolder(GAME_SCENES_DIR);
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

}  // namespace
