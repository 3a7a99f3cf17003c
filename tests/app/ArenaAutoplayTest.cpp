// The arena fight played by the autoplayer: the whole run through the game's runner, and
// the roll it takes when the player's health runs low.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/Runner.h"
#include "app/autoplay/ArenaAutoplayer.h"
#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/fighters/movement/PlayerInputController.h"
#include "rpg/fighters/stats/Status.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

TEST(ArenaAutoplayTest, TheAutoplayerDefeatsEveryEnemy) {
  std::string pattern = (fs::temp_directory_path() / "arena-autoplay-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;

  game::GameOptions options;
  std::string error;
  const std::vector<std::string> args = {"rpg", "--scene", "ArenaDemo", "--autoplay", "--scenes", GAME_SCENES_DIR,
                                         "--prefs", (dir / "prefs.json").string()};
  ASSERT_TRUE(game::parseOptions(args, options, error)) << error;
  std::ostringstream out;
  game::Runner runner(options, out);
  const std::int64_t frames = runner.run();
  EXPECT_EQ(runner.failure(), "");
  EXPECT_LT(frames, static_cast<std::int64_t>(game::ArenaAutoplayer::kPlaySeconds * 60));

  World& world = runner.world();
  for (auto* fighter : world.findObjectsOfType<rpg::Status>()) {
    if (fighter->gameObject().tag() == common::tags::kEnemy) {
      EXPECT_LE(fighter->health, 0) << fighter->gameObject().name() << " still stands";
    }
  }
  const Console& console = world.console();
  EXPECT_TRUE(console.contains("autoplay: arena: the fight begins"));
  EXPECT_EQ(console.countContaining("autoplay: arena: passed, play time "), 1);
  EXPECT_EQ(console.countContaining(", enemies defeated 2, player deaths 0"), 1);
  EXPECT_EQ(console.countContaining("autoplay: arena: failed"), 0);
  // The player fought with the skills too: mana went on casts.
  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_LT(player->getComponent<rpg::Status>()->mana, player->getComponent<rpg::Status>()->maxMana);

  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(ArenaAutoplayTest, LowHealthRollsAwayFromTheEnemy) {
  World world;
  game::setUpWorld(world, game::GameMode::Rpg);
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  ASSERT_NE(scenes.loadSceneNow("ArenaDemo", false), 0);
  // Ahead stands the orc, whose claws would fell the player: the handle reads empty then.
  Ref<GameObject> player(world.find("Player"));
  ASSERT_TRUE(player);
  player->getComponent<rpg::Status>()->health = 30;
  world.input().addSource(std::make_unique<game::ArenaAutoplayer>(world));

  const float startZ = player->transform().position().z;
  bool rolled = false;
  for (int frame = 0; frame < 60 && player && !rolled; ++frame) {
    world.step();
    rolled = player && player->getComponent<rpg::PlayerInputController>()->dodging;
  }
  ASSERT_TRUE(rolled);
  EXPECT_TRUE(world.console().contains("autoplay: arena: health is low; rolling away from Orc"));
  for (int frame = 0; frame < 30; ++frame) world.step();
  ASSERT_TRUE(player);
  EXPECT_LT(player->transform().position().z, startZ - 2) << "the roll takes the player back, away from the orc";
}

}  // namespace
