// The role-playing road played by the autoplayer through the game's runner, from the title to
// the load of the saved game: its summary line, what it met on the way, the character the
// retry brought back, and the slot it wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/Registration.h"
#include "app/Runner.h"
#include "app/autoplay/RoadAutoplayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/FilePrefs.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/fighters/animation/PlayerMecanimAnimation.h"
#include "rpg/fighters/stats/Status.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

TEST(RoadAutoplayTest, TheAutoplayerPlaysTheRoadAndSavesInTheMiddleSlot) {
  std::string pattern = (fs::temp_directory_path() / "road-autoplay-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path prefsFile = dir / "prefs.json";

  game::GameOptions options;
  std::string error;
  ASSERT_TRUE(game::parseOptions({"rpg", "--autoplay", "--scenes", GAME_SCENES_DIR, "--prefs", prefsFile.string()},
                                 options, error))
      << error;
  std::ostringstream out;
  game::Runner runner(options, out);
  runner.run();
  EXPECT_EQ(runner.failure(), "") << out.str();

  const Console& console = runner.world().console();
  EXPECT_EQ(console.countContaining("autoplay: road: passed, play time "), 1) << out.str();
  EXPECT_EQ(console.countContaining(", enemies defeated 3, player deaths 1, quests done 2"), 1);
  EXPECT_EQ(console.count("Clear"), 2) << "the elder's quest and the scout's news";
  EXPECT_EQ(console.countContaining("autoplay: road: failed"), 0);
  EXPECT_EQ(console.count("autoplay: road: a point on strength"), 5);
  for (const char* seen : {"autoplay: road: bought Herb", "autoplay: road: crafted a potion",
                           "[fight] Player(Clone) reached level 2", "autoplay: road: \"3\" casts \"Summon Wolf\"",
                           "[fight] Wolf(Clone) (Ally) enters at level 1, health 80/80",
                           "autoplay: road: \"Heal\" for its barrier before the fight",
                           "[fight] Orc is down; OrcBody takes its place",
                           "autoplay: road: the player has fallen in the lava"}) {
    SCOPED_TRACE(seen);
    EXPECT_TRUE(console.contains(seen));
  }
  for (const char* file : {"Title.json", "Field1.json", "Level1.json"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(console.countContaining(file), 0);
  }
  EXPECT_FALSE(console.contains("no carrier template"));

  // The retry brought Brann back on his own template, with his state machine.
  GameObject* player = runner.world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->getComponent<rpg::Status>()->characterId, 1);
  EXPECT_NE(player->getComponent<rpg::PlayerMecanimAnimation>(), nullptr);

  // The middle slot holds Brann named "Mira" after the hand-in, the shop and the crafting.
  Console c;
  FilePrefs prefs(prefsFile, c);
  EXPECT_EQ(prefs.getInt("SaveSlot"), 1);
  EXPECT_EQ(prefs.getInt("PreviousSave1"), 10);
  EXPECT_EQ(prefs.getString("Name1"), "Mira");
  EXPECT_EQ(prefs.getInt("PlayerID1"), 1);
  EXPECT_EQ(prefs.getInt("PlayerLevel1"), 2);  // two wolves and the quest's reward
  EXPECT_EQ(prefs.getInt("PlayerATK1"), 4 + 5);  // the level's five points, on strength
  EXPECT_EQ(prefs.getInt("Questp11"), 12);     // the elder's quest, cleared
  EXPECT_EQ(prefs.getInt("Cash1"), 150 - 32);  // the reward, then two herbs and a potion
  EXPECT_EQ(prefs.getInt("Item01"), 1);        // potions: the first, the reward, bought, crafted
  EXPECT_EQ(prefs.getInt("ItemQty01"), 4);
  EXPECT_EQ(prefs.getInt("SkillList11"), 1);   // "Heal", from the scroll on the path
  for (int slot : {0, 2}) EXPECT_FALSE(prefs.hasKey("PreviousSave" + std::to_string(slot)));

  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Hurt among the wolves, the player opens the bag, drinks a potion and fights on.
TEST(RoadAutoplayTest, HurtAmongTheWolvesItDrinksAPotion) {
  World world;
  game::setUpWorld(world, game::GameMode::Rpg);
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  ASSERT_NE(scenes.loadSceneNow("Title", false), 0);
  world.input().addSource(std::make_unique<game::RoadAutoplayer>(world));
  constexpr const char* kHunt = "autoplay: road: the wolves";
  for (int frame = 0; frame < 60 * 60 && !world.console().contains(kHunt); ++frame) world.step();
  ASSERT_TRUE(world.console().contains(kHunt));
  GameObject* player = world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* status = player->getComponent<rpg::Status>();
  auto* bag = player->getComponent<rpg::Inventory>();
  ASSERT_EQ(bag->itemSlot[0], 1);
  ASSERT_EQ(bag->itemQuantity[0], 1);
  status->health = 60;  // of 160

  world.runFrames(60);
  EXPECT_TRUE(world.console().contains("autoplay: road: hurt; a potion from the bag"));
  EXPECT_EQ(bag->itemQuantity[0], 0) << "the potion is gone";
  EXPECT_GE(status->health, 90) << "40 back, less what the wolves bit meanwhile";
  EXPECT_EQ(world.time().timeScale(), 1) << "the bag is shut again";
}

}  // namespace
