// The simple level manager: the first level's enemies by the saved level, the move and
// panels once the death count stands at 2, and "Quest" written while it stays there.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "story/levels/driver/GameManager.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace {

struct Level {
  World world;
  story::GameManager* manager = nullptr;
  GameObject* enemies = nullptr;
  explicit Level(int savedLevel, bool save = true) {
    if (save) story::keys::kLevel.set(world.prefs(), savedLevel);
    manager = world.createObject("Manager").addComponent<story::GameManager>();
    enemies = &world.createObject("Enemies");
    enemies->setActive(false);
    manager->firstLevelEnemy = Ref<GameObject>(enemies);
    for (auto* field : {&manager->instructPanel, &manager->congoPanel}) {
      GameObject& panel = world.createObject("Panel");
      panel.setActive(false);
      *field = Ref<GameObject>(panel);
    }
    GameObject& p = world.createObject("Player");
    p.transform().setPosition({1, 2, 3});
    manager->player = Ref<GameObject>(p);
    world.step();
  }
};

TEST(GameManagerTest, TheFirstLevelsEnemiesShowOnlyWithoutASavedLevel) {
  EXPECT_TRUE(Level(0, false).enemies->activeSelf());
  EXPECT_TRUE(Level(0).enemies->activeSelf());
  EXPECT_FALSE(Level(1).enemies->activeSelf());
  EXPECT_FALSE(Level(-1).enemies->activeSelf());
  EXPECT_FALSE(Level(std::numeric_limits<int>::max()).enemies->activeSelf());
}

TEST(GameManagerTest, TwoDeathsMoveThePlayerOnceAndWriteTheQuest) {
  Level l(5);
  l.world.step();
  EXPECT_EQ(story::keys::kQuest.get(l.world.prefs()), 0);
  l.manager->countDeath = 2;
  l.world.step();
  EXPECT_EQ(story::keys::kQuest.get(l.world.prefs()), 1);
  EXPECT_EQ(l.manager->level, 1);
  EXPECT_EQ(l.manager->player->transform().position(), Vec3(429, 2, 571));
  EXPECT_TRUE(l.manager->instructPanel->activeSelf());
  EXPECT_TRUE(l.manager->congoPanel->activeSelf());
  EXPECT_TRUE(l.enemies->activeSelf());
  EXPECT_FALSE(l.manager->changePosition);

  l.manager->player->transform().setPosition({0, 0, 0});
  story::keys::kQuest.set(l.world.prefs(), 7);
  l.world.step();
  EXPECT_EQ(l.manager->player->transform().position(), Vec3(0, 0, 0)) << "the move happens once";
  EXPECT_EQ(story::keys::kQuest.get(l.world.prefs()), 1) << "rewritten every frame at 2";

  l.manager->countDeath = 3;
  story::keys::kQuest.set(l.world.prefs(), 7);
  l.world.step();
  EXPECT_EQ(story::keys::kQuest.get(l.world.prefs()), 7);
}

TEST(GameManagerTest, Buttons) {
  Level l(1);
  l.manager->OnPause();
  EXPECT_EQ(l.world.time().timeScale(), 0);
  l.manager->congoPanel->setActive(true);
  l.manager->OnStart();
  EXPECT_EQ(l.world.time().timeScale(), 1);
  EXPECT_FALSE(l.manager->congoPanel->activeSelf());
  l.manager->instructPanel->setActive(true);
  l.manager->OkButtonClick();
  EXPECT_FALSE(l.manager->instructPanel->activeSelf());
}

}  // namespace
