// The arena demo scene file loads cleanly and its fight plays out: hits and their popups,
// the orc's death body, the experience it gives and the level-up. The orc is awake: each
// slash knocks it back, so the later ones land farther from where it stood.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace {

TEST(ArenaDemoSceneTest, TheFightPlaysOutInTheConsole) {
  World world;
  game::setUpWorld(world, game::GameMode::Rpg);
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  ASSERT_NE(scenes.loadSceneNow("ArenaDemo", false), 0);
  world.runSeconds(4);

  const Console& console = world.console();
  EXPECT_EQ(console.countContaining("ArenaDemo.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(console.countContaining("[fight] popup \"20\" at (0.0, 0.0, "), 2);
  EXPECT_EQ(console.countContaining("[fight] popup \"30\" at (0.0, 0.0, "), 1);
  EXPECT_EQ(console.count("[fight] popup \"20\" at (0.0, 0.0, 6.0)"), 1) << "the first where it stood";
  EXPECT_TRUE(console.contains("[fight] Orc is down; OrcBody takes its place"));
  EXPECT_TRUE(console.contains("[fight] Player reached level 2"));
  EXPECT_FALSE(console.contains(rpg::Status::kNoDeathBody));

  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  const auto* status = player->getComponent<rpg::Status>();
  EXPECT_EQ(status->level, 2);
  EXPECT_EQ(status->exp, 50);
  EXPECT_EQ(world.find("Orc"), nullptr);
  EXPECT_TRUE(world.prefs().values().empty());  // only a player's death saves
}

}  // namespace
