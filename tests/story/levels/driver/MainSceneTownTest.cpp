// The level world's town: its three passers-by walk their loops on the south street's
// navigation mesh whatever quest is played, and stay on their street; a shopper walks over
// the same mesh to the bakery's door and stops there.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "story/levels/driver/QuestManager.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

TEST(MainSceneTown, ThePassersByWalkTheirLoops) {
  World world;
  levelworldtest::setUpLevelWorld(world);
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, 2));
  story::QuestManager::Instance(world)->StartOk();
  const char* names[] = {"femaleCiv", "motherCiv", "MaleCiv"};
  GameObject* walkers[3] = {nullptr, nullptr, nullptr};
  GameObject* town = world.find("Town");
  ASSERT_NE(town, nullptr);
  for (int i = 0; i < 3; ++i) {
    for (int c = 0; c < town->transform().childCount(); ++c)
      if (GameObject& o = town->transform().child(c)->gameObject(); o.name() == names[i]) walkers[i] = &o;
    ASSERT_NE(walkers[i], nullptr) << names[i];
    EXPECT_EQ(walkers[i]->tag(), "civil");
  }
  Vec3 start[3];
  for (int i = 0; i < 3; ++i) start[i] = walkers[i]->transform().position();
  float walked[3] = {0, 0, 0};
  Vec3 last[3] = {start[0], start[1], start[2]};
  for (int frame = 0; frame < 20 * 60; ++frame) {
    world.step();
    for (int i = 0; i < 3; ++i) {
      const Vec3 now = walkers[i]->transform().position();
      walked[i] += math::length(now - last[i]);
      last[i] = now;
      ASSERT_TRUE(now.z > -34 && now.z < -22) << names[i] << " left the south street at z " << now.z;
    }
  }
  // Round a 12 by 6 m loop at 1.4 m/s: more than one side in 20 s.
  for (int i = 0; i < 3; ++i) EXPECT_GT(walked[i], 15.0f) << names[i];
  EXPECT_EQ(world.console().countContaining("Please assign a waypoint"), 0);
  EXPECT_EQ(world.console().countContaining("navigation"), 0);
  EXPECT_EQ(world.console().countContaining("MainScene"), 0);
}

TEST(MainSceneTown, TheShopperWalksToTheBakeryDoorAndStaysThere) {
  for (const int quest : {0, 11}) {
    SCOPED_TRACE(quest);
    World world;
    levelworldtest::setUpLevelWorld(world);
    ASSERT_TRUE(levelworldtest::loadLevelWorld(world, quest));
    story::QuestManager::Instance(world)->StartOk();
    GameObject* shopper = world.find("shopperCiv");
    GameObject* door = world.find("BakeryDoor");
    ASSERT_TRUE(shopper && door);
    const auto along = [&] {
      const Vec3 d = door->transform().position() - shopper->transform().position();
      return math::length(Vec3(d.x, 0, d.z));
    };
    const float start = along();
    EXPECT_GT(start, 15.0f);
    world.runSeconds(5);
    EXPECT_LT(along(), start - 5) << "on the way after 5 s";
    world.runSeconds(15);
    EXPECT_LT(along(), 0.6f) << "at the door, within the agent's stopping distance";
    const Vec3 there = shopper->transform().position();
    world.runSeconds(2);
    EXPECT_LT(math::length(shopper->transform().position() - there), 0.05f) << "and stays";
    EXPECT_TRUE(there.z > -34 && there.z < -22) << "on the south street";
    EXPECT_EQ(world.console().countContaining("agent is empty"), 0);
    EXPECT_EQ(world.console().countContaining("moveAgent"), 0);
    EXPECT_EQ(world.console().countContaining("navigation"), 0);
  }
}

}  // namespace
