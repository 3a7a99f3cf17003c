// The role-playing road from the title, played by scenes/Title.input.txt through the game's
// input: a new game in the middle slot, the talks, the quest, the fight and the loot, the
// keys and the gate, a save, the teleport, a death and its retry, the quit to the title and
// the load of the saved slot. The other slots stay as they were, and a second run on the same
// preference file finds the save on its title screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/FilePrefs.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/saves/quests/QuestStat.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// What a save or a retry must bring back.
struct PlayerState {
  std::string name;
  int id = 0, level = 0, exp = 0, maxHealth = 0, cash = 0, armor = 0, weapon = 0;
  std::vector<int> items, quantities, equipment, progress, slots;
  bool operator==(const PlayerState&) const = default;

  static PlayerState of(const GameObject& p) {
    const auto* s = p.getComponent<rpg::Status>();
    const auto* bag = p.getComponent<rpg::Inventory>();
    const auto* log = p.getComponent<rpg::QuestStat>();
    return {s->characterName, s->characterId, s->level, s->exp, s->maxHealth, bag->cash, bag->armorEquip,
            bag->weaponEquip, bag->itemSlot, bag->itemQuantity, bag->equipment, log->questProgress, log->questSlot};
  }
};

class TitleRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "title-road-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // Two older saves around the middle slot.
    Console c;
    FilePrefs prefs(prefsFile(), c);
    for (int slot : {0, 2}) {
      const std::string n = std::to_string(slot);
      prefs.setInt("PreviousSave" + n, 10);
      prefs.setString("Name" + n, "Old" + n);
      prefs.setInt("PlayerLevel" + n, 5 + slot);
      prefs.setInt("Item0" + n, 2);
      prefs.setInt("Questp1" + n, 7);
    }
    prefs.flush(true);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path prefsFile() const { return dir / "prefs.json"; }
  game::GameOptions options(const std::string& script) const {
    game::GameOptions o;
    std::string error;
    EXPECT_TRUE(game::parseOptions({"rpg", "--frames", "1", "--input", script, "--prefs", prefsFile().string()}, o,
                                   error))
        << error;
    return o;
  }

  fs::path dir;
  std::ostringstream out;
};

TEST_F(TitleRoadTest, NewGameQuestFightGateSaveTeleportDeathRetryQuitAndLoad) {
  game::Runner runner(options(std::string(GAME_SCENES_DIR) + "/Title.input.txt"), out);
  runner.run();
  World& world = runner.world();
  PlayerState saved, atDeath, retried, loaded;
  Vec3 retriedAt{};
  for (int frame = 2; frame <= 1360; ++frame) {
    world.step(1.0f / 60);
    GameObject* p = world.findWithTag("Player");
    if (frame == 855 && p) saved = PlayerState::of(*p);     // just before "Save Game"
    if (frame == 1020 && p) atDeath = PlayerState::of(*p);  // just before the lava
    if (frame == 1230 && p) {
      retried = PlayerState::of(*p);
      retriedAt = p->transform().position();
    }
    if (frame == 1350 && p) loaded = PlayerState::of(*p);
  }
  const Console& console = world.console();
  for (const char* file : {"Title.json", "Field1.json", "Level1.json", "Title.input.txt"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(console.countContaining(file), 0) << out.str();
  }
  // The road, in the order it was walked.
  std::vector<std::string> road = {"Mira",
                                   "Quest Slot =0",
                                   "[items] bag: Potion x1 Wolf Tail x2",
                                   "Clear",
                                   "[items] cash 100 -> 150",
                                   "[items] equipment bag: Leather Vest",
                                   "Saved",
                                   "[items] worn: weapon none, armour Leather Vest",
                                   "[fight] Player(Clone) is down; PlayerBody takes its place",
                                   "Loaded"};
  std::size_t at = 0;
  for (const std::string& line : console.lines())
    if (at < road.size() && line == road[at]) ++at;
  EXPECT_EQ(at, road.size()) << "missing from the road: " << (at < road.size() ? road[at] : "") << "\n" << out.str();

  EXPECT_EQ(saved.name, "Mira");
  EXPECT_EQ(saved.id, 1);  // Brann
  EXPECT_EQ(saved.cash, 150);
  EXPECT_EQ(saved.level, 2);  // two wolves and the quest's reward: 100 experience
  EXPECT_EQ(saved.exp, 0);
  EXPECT_EQ(saved.armor, 0);
  EXPECT_EQ(saved.progress[1], 12);  // handed in: cleared
  EXPECT_EQ(atDeath.armor, 2);       // the vest went on after the save
  EXPECT_EQ(retried, atDeath);
  EXPECT_NEAR(retriedAt.z, 2.4f, 0.5f) << "at the checkpoint";
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(world.time().timeScale(), 1);

  // The other slots are untouched; the middle one holds the save.
  world.flushPrefs();
  world.prefs().settle();
  Console c;
  FilePrefs prefs(prefsFile(), c);
  for (int slot : {0, 2}) {
    const std::string n = std::to_string(slot);
    SCOPED_TRACE(n);
    EXPECT_EQ(prefs.getString("Name" + n), "Old" + n);
    EXPECT_EQ(prefs.getInt("PlayerLevel" + n), 5 + slot);
    EXPECT_EQ(prefs.getInt("Item0" + n), 2);
    EXPECT_EQ(prefs.getInt("Questp1" + n), 7);
    EXPECT_FALSE(prefs.hasKey("Cash" + n));
  }
  EXPECT_EQ(prefs.getInt("PreviousSave1"), 10);
  EXPECT_EQ(prefs.getInt("Cash1"), 150);
  EXPECT_EQ(prefs.getInt("StagePreviousSave"), 10);
}

TEST_F(TitleRoadTest, ASecondRunFindsTheSaveOnItsTitle) {
  {
    game::Runner first(options(std::string(GAME_SCENES_DIR) + "/Title.input.txt"), out);
    first.run();
    first.world().runFrames(870);  // past "Save Game"
  }
  std::ofstream(dir / "load.txt") << "at 5 click 1000 390\n";
  game::Runner second(options((dir / "load.txt").string()), out);
  second.run();
  World& world = second.world();
  world.runFrames(10);
  std::vector<std::string> captions;
  for (const GuiDrawItem& item : world.system<Gui>().drawList())
    if (item.kind == GuiDrawKind::Button) captions.push_back(item.text);
  EXPECT_EQ(captions, (std::vector<std::string>{"X", "Old0\nLevel 5", "Mira\nLevel 2", "Old2\nLevel 7"}));
}

}  // namespace
