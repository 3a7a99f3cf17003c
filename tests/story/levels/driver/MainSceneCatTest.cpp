// The level world's cat is a real companion: the driver shows it per quest and, in the cat
// quests, holds its following (quest 11 also switches its controller off), so it stays where
// it stands while the player walks off; elsewhere it keeps up with the player. In quest 11
// the bowl put down before the cat gives it back its following.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/ai/AIfriendC.h"
#include "story/player/stats/StatusC.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

struct CatCase {
  int quest;
  bool follows;  // the cat keeps up with the player
  bool controllerOn;
};

class MainSceneCat : public ::testing::TestWithParam<CatCase> {
 protected:
  MainSceneCat() { levelworldtest::setUpLevelWorld(world); }
  World world;
};

TEST_P(MainSceneCat, TheDriverSwitchesTheCatsFollowing) {
  const CatCase c = GetParam();
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, c.quest));
  EXPECT_EQ(world.console().countContaining("MainScene"), 0) << "the scene file has mistakes";
  EXPECT_EQ(world.console().countContaining("Master"), 0);
  story::QuestManager* driver = story::QuestManager::Instance(world);
  ASSERT_NE(driver, nullptr);
  GameObject* cat = driver->Cat.get();
  ASSERT_NE(cat, nullptr);
  auto* ai = cat->getComponent<story::AIfriendC>();
  ASSERT_NE(ai, nullptr) << "the driver's cat carries the companion's controller";
  ASSERT_NE(cat->getComponent<story::StatusC>(), nullptr);
  EXPECT_TRUE(cat->activeInHierarchy());
  EXPECT_EQ(ai->AllowFollowing, c.follows);
  EXPECT_EQ(ai->enabled(), c.controllerOn);
  // The controller tags its cat when it starts, which a switched-off one does not.
  if (c.controllerOn) {
    EXPECT_EQ(cat->tag(), "Ally");
  }

  driver->StartOk();
  world.runSeconds(0.5f);
  GameObject* player = world.find("Player");
  const Vec3 catBefore = cat->transform().position();
  const Vec3 away = player->transform().position() + Vec3{0, 0, -35};
  player->transform().setPosition(away);
  world.runSeconds(0.5f);
  const Vec3 catAfter = cat->transform().position();
  if (c.follows) {
    EXPECT_LT(math::length(catAfter - away), 3.0f) << "a following cat jumps back to its master";
  } else {
    EXPECT_LT(math::length(catAfter - catBefore), 0.01f) << "a held cat stays where it stands";
  }
}

INSTANTIATE_TEST_SUITE_P(Quests, MainSceneCat,
                         ::testing::Values(CatCase{2, true, true}, CatCase{6, true, true}, CatCase{10, false, true},
                                           CatCase{11, false, false}),
                         [](const ::testing::TestParamInfo<CatCase>& each) { return "Quest" + std::to_string(each.param.quest); });

}  // namespace

namespace {

Vec3 at(const GameObject& o) { return o.transform().position(); }

TEST(MainSceneCatBowl, TheBowlPutDownBeforeTheCatLetsItFollowAgain) {
  World world;
  levelworldtest::setUpLevelWorld(world);
  story::QuestManager* driver = levelworldtest::startQuest(world, 11);
  ASSERT_NE(driver, nullptr);
  GameObject* cat = driver->Cat.get();
  ASSERT_NE(cat, nullptr);
  auto* ai = cat->getComponent<story::AIfriendC>();
  ASSERT_NE(ai, nullptr);
  ASSERT_FALSE(ai->enabled());
  GameObject* player = world.findWithTag("Player");
  GameObject* bowl = world.find("FoodBowl");
  ASSERT_TRUE(player && bowl);

  // The bowl is picked up, then put down in the cat's corner; the cat drinks.
  player->transform().setPosition(at(*bowl));
  world.runSeconds(3);
  GameObject* corner = world.find("CatCorner");
  ASSERT_NE(corner, nullptr);
  player->transform().setPosition(at(*corner));
  world.runSeconds(3);
  EXPECT_FALSE(ai->enabled()) << "held while it drinks";
  world.runSeconds(3.5f);
  EXPECT_TRUE(ai->enabled());
  EXPECT_TRUE(ai->AllowFollowing);
  EXPECT_EQ(cat->tag(), "Ally") << "the controller started";

  const Vec3 away = at(*player) + Vec3{0, 0, -35};
  player->transform().setPosition(away);
  world.runSeconds(0.5f);
  EXPECT_LT(math::length(at(*cat) - away), 3.0f) << "the cat keeps up with the player again";
}

}  // namespace
