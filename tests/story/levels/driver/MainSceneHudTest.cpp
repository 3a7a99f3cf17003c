// The level world's power button shows the HUD's meter and fills it (it then drains),
// and the celebration orbit, which (set going by the scene) turns the game camera off and
// circles the player with the pair's camera of the quest being played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "story/levels/cutscenes/CelebrationScript.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/hud/ShowPower.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

class MainSceneHud : public ::testing::TestWithParam<int> {
 protected:
  MainSceneHud() { levelworldtest::setUpLevelWorld(world); }
  World world;
};

TEST_P(MainSceneHud, ThePowerButtonShowsAndFillsTheMeterWhichThenDrains) {
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, GetParam()));
  EXPECT_EQ(world.console().countContaining("MainScene"), 0) << "the scene file has mistakes";
  auto* power = world.findObjectOfType<story::ShowPower>(true);
  ASSERT_NE(power, nullptr) << "the HUD carries the power switch";
  GameObject* meter = power->showPower.get();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->name(), "PowerMeter");
  story::QuestManager* driver = story::QuestManager::Instance(world);
  ASSERT_NE(driver, nullptr);
  driver->StartOk();
  world.runSeconds(0.5f);
  EXPECT_FALSE(meter->activeInHierarchy()) << "no meter before the power is used";
  ASSERT_NO_FATAL_FAILURE(levelworldtest::tap(world, "PowerButton"));
  ASSERT_TRUE(meter->activeInHierarchy()) << "the press shows the meter";
  auto* fill = meter->getComponent<Image>();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1) << "and fills it";
  world.runSeconds(3);
  EXPECT_LT(fill->fillAmount(), 1) << "then it drains";
  EXPECT_GT(fill->fillAmount(), 0);
  power->DisablePower();
  EXPECT_FALSE(meter->activeInHierarchy());
  EXPECT_EQ(world.find("PowerMeter"), nullptr) << "a hidden meter is out of play";
}

INSTANTIATE_TEST_SUITE_P(Quests, MainSceneHud, ::testing::Values(0, 4, 11));

struct CelebrationCase {
  int quest;
  const char* orbitCamera;  // the pair's camera for this quest
  const char* idleCamera;
};

class MainSceneCelebration : public ::testing::TestWithParam<CelebrationCase> {
 protected:
  MainSceneCelebration() { levelworldtest::setUpLevelWorld(world); }
  World world;
};

TEST_P(MainSceneCelebration, TheOrbitCirclesThePlayerWithThePairsCamera) {
  const CelebrationCase c = GetParam();
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, c.quest));
  EXPECT_EQ(world.console().countContaining("MainScene"), 0) << "the scene file has mistakes";
  auto* celebration = world.findObjectOfType<story::CelebrationScript>();
  ASSERT_NE(celebration, nullptr) << "the level world carries the celebration";
  EXPECT_EQ(celebration->level, c.quest);
  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  GameObject* mainCamera = celebration->mainCamera.get();
  ASSERT_NE(mainCamera, nullptr);
  EXPECT_EQ(mainCamera->name(), "MainCamera");
  EXPECT_EQ(world.find(c.orbitCamera), nullptr) << "idle until the scene starts it";
  story::QuestManager* driver = story::QuestManager::Instance(world);
  ASSERT_NE(driver, nullptr);
  driver->StartOk();
  world.runSeconds(0.5f);

  celebration->isCelebrate = true;
  world.step();
  GameObject* orbit = world.find(c.orbitCamera);
  ASSERT_NE(orbit, nullptr) << "the pair's camera is shown";
  EXPECT_FALSE(mainCamera->activeSelf()) << "the game camera is off";
  EXPECT_EQ(world.find(c.idleCamera), nullptr);
  const Vec3 centre = player->transform().position();
  const Vec3 before = orbit->transform().position() - centre;
  world.runSeconds(1);
  const Vec3 after = orbit->transform().position() - player->transform().position();
  const float radiusBefore = std::hypot(before.x, before.z), radiusAfter = std::hypot(after.x, after.z);
  EXPECT_GT(radiusBefore, 1.0f);
  EXPECT_NEAR(radiusAfter, radiusBefore, 0.05f) << "it circles the player";
  const float turned = std::acos(std::clamp((before.x * after.x + before.z * after.z) / (radiusBefore * radiusAfter), -1.0f, 1.0f));
  EXPECT_NEAR(turned * 180 / 3.14159265f, 50, 5) << "at 50 degrees a second";
}

INSTANTIATE_TEST_SUITE_P(Quests, MainSceneCelebration,
                         ::testing::Values(CelebrationCase{0, "CelebrationCam1", "CelebrationCam2"},
                                           CelebrationCase{5, "CelebrationCam2", "CelebrationCam1"},
                                           CelebrationCase{11, "CelebrationCam1", "CelebrationCam2"}));

}  // namespace
