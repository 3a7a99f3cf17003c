// The robot's kit shows with the robot quests alone, and as it shows the bike intro plays:
// the bike stands beside the start for 4 s.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

struct KitCase {
  int quest;
  bool robot;
};

class MainSceneRobotKit : public ::testing::TestWithParam<KitCase> {};

bool shown(World& world, const char* name) {
  for (GameObject* o : world.allObjects())
    if (!o->isTemplate() && o->name() == name && o->activeInHierarchy()) return true;
  return false;
}

TEST_P(MainSceneRobotKit, ShowsWithTheRobotQuestsAndPlaysTheBikeIntro) {
  const KitCase c = GetParam();
  World world;
  levelworldtest::setUpLevelWorld(world);
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, c.quest));
  world.step();
  EXPECT_EQ(shown(world, "RobotCanvas"), c.robot);
  EXPECT_EQ(shown(world, "BallButton"), c.robot);
  EXPECT_EQ(shown(world, "FlyButton"), c.robot);
  EXPECT_FALSE(shown(world, "LandButton")) << "on the ground";
  EXPECT_FALSE(shown(world, "Ball"));
  EXPECT_EQ(shown(world, "BikePlayer"), c.robot) << "the bike intro";
  world.runSeconds(4.1f);
  EXPECT_FALSE(shown(world, "BikePlayer")) << "4 s later the bike is gone";
  EXPECT_EQ(world.console().countContaining("MainScene"), 0);
}

INSTANTIATE_TEST_SUITE_P(Quests, MainSceneRobotKit,
                         ::testing::Values(KitCase{3, false}, KitCase{4, true}, KitCase{5, false}, KitCase{6, true}),
                         [](const ::testing::TestParamInfo<KitCase>& each) {
                           return "Quest" + std::to_string(each.param.quest);
                         });

}  // namespace
