// The story game played by the autoplayer through the input channel alone: each quest from
// its start in the level world to its success box, and the whole game from the main menu
// through all twelve quests to the end screen, with the progress a player would have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/Runner.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/io/FilePrefs.h"
#include "platform/physics/Rigidbody.h"
#include "story/levels/cutscenes/EnemyCutSceneZone.h"
#include "story/levels/props/ActivateChest.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/stats/StatusC.h"

namespace fs = std::filesystem;

namespace {

class StoryAutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "story-autoplay-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Plays with a fresh preference file, as a new player would; `stopWhen`, when given, looks
  // at every frame and ends the run once it holds.
  std::unique_ptr<game::Runner> play(std::vector<std::string> args,
                                     std::function<bool(engine::World&)> stopWhen = {}) {
    args.insert(args.end(), {"--autoplay", "--prefs", (dir / "prefs.json").string(), "--scenes", GAME_SCENES_DIR});
    game::GameOptions options;
    std::string error;
    EXPECT_TRUE(game::parseOptions(args, options, error)) << error;
    auto runner = std::make_unique<game::Runner>(options, out);
    if (stopWhen) runner->stopWhen(std::move(stopWhen));
    runner->run();
    return runner;
  }
  int storedInt(const char* key) {
    engine::Console console;
    return engine::FilePrefs(dir / "prefs.json", console).getInt(key, -1);
  }

  fs::path dir;
  std::ostringstream out;
};

// What each quest's zone holds: the fighters its targets count, and whether a boss leads it;
// and whether the cat follows the player into it (it is hidden in quests 3 and 7 and held
// where it stands in the cat quests 10 and 11).
struct Fight {
  int defeatTargets;
  bool boss;
  bool cat;
};
constexpr Fight kFights[12] = {{2, false, true},  {2, false, true}, {3, true, true},  {3, false, false},
                               {3, false, true},  {2, true, true},  {5, false, true}, {2, false, false},
                               {2, true, true},   {3, false, true}, {3, false, false}, {2, true, false}};

// The quest whose way passes the chest (in the new room of quest 5). Quest n's ground is x = 40 n.
constexpr int kChestQuest = 5;
constexpr float kGroundWidth = 40;

// The chests on the quest's ground, and how far each lid stands from open, in degrees.
std::vector<float> chestsOpenBy(engine::World& world, int quest) {
  std::vector<float> out;
  for (const story::ActivateChest* chest : world.findObjectsOfType<story::ActivateChest>()) {
    const float x = chest->transform().position().x - kGroundWidth * static_cast<float>(quest);
    if (x < -kGroundWidth / 2 || x > kGroundWidth / 2) continue;
    const engine::GameObject* lid = chest->lid.get();
    const engine::Quat open = engine::math::angleAxis(chest->angletobe, engine::math::kUp);
    out.push_back(lid ? engine::math::angle(lid->transform().rotation(), open) : 360);
  }
  return out;
}

// The numbers of a quest's summary line, which reads exactly "autoplay: summary quest N:
// passed, play time T s, real time R s, deaths D, enemies defeated E, health lost H", and of
// the line beside it, "autoplay: quest N: the ally lost A health".
struct Summary {
  bool found = false;
  double playTime = 0, realTime = 0;
  int deaths = 0, defeated = 0, healthLost = 0, allyHealthLost = 0;
};
Summary summaryOf(const engine::Console& console, int quest) {
  const std::string q = std::to_string(quest);
  const std::regex line("autoplay: summary quest " + q +
                        R"(: passed, play time (\d+\.\d) s, real time (\d+\.\d) s, deaths (\d+), )"
                        R"(enemies defeated (\d+), health lost (\d+))");
  const std::regex ally("autoplay: quest " + q + R"(: the ally lost (\d+) health)");
  Summary s;
  for (const std::string& l : console.lines()) {
    std::smatch m;
    if (std::regex_match(l, m, line)) {
      s.found = true;
      s.playTime = std::stod(m[1]);
      s.realTime = std::stod(m[2]);
      s.deaths = std::stoi(m[3]);
      s.defeated = std::stoi(m[4]);
      s.healthLost = std::stoi(m[5]);
    } else if (std::regex_match(l, m, ally)) {
      s.allyHealthLost = std::stoi(m[1]);
    }
  }
  return s;
}

// What a quest holds besides its gang, met by play: each boss was shown through the enemy
// cutscene as the autoplayer walked into its zone, and the player's camera is back; the
// garden's bear (quest 10) fell to its punches; the boarded door that ends quest 5 broke.
void expectTheZonesContentMet(engine::World& world, int quest) {
  const auto bossShots = world.findObjectsOfType<story::EnemyCutSceneZone>(true);
  const bool shown = std::any_of(bossShots.begin(), bossShots.end(),
                                 [&](const story::EnemyCutSceneZone* z) { return z->shot == quest && z->played; });
  EXPECT_EQ(shown, kFights[quest].boss);
  auto objectsNamed = [&](std::string_view name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* o : world.allObjects())
      if (!o->isTemplate() && o->name() == name) found.push_back(o);
    return found;
  };
  const auto camera = objectsNamed("MainCamera");
  ASSERT_EQ(camera.size(), 1u);
  EXPECT_TRUE(camera[0]->activeInHierarchy()) << "the player's camera is not left off";
  if (quest == 10) {
    EXPECT_TRUE(objectsNamed("Bear").empty()) << "the bear fell";
  }
  if (quest == 5) {
    for (const char* board : {"Board1", "Board2", "Board3", "Board4"}) {
      const auto found = objectsNamed(board);
      ASSERT_EQ(found.size(), 1u) << board;
      EXPECT_NE(found[0]->getComponent<engine::Rigidbody>(), nullptr) << board << " flew off";
    }
  }
}

class EachQuest : public StoryAutoplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachQuest, IsPlayedFromItsStartToItsSuccessBox) {
  const int quest = GetParam();
  const auto runner = play({"story", "--quest", std::to_string(quest)});
  const engine::Console& console = runner->world().console();
  EXPECT_EQ(runner->failure(), "") << out.str();
  const std::string q = std::to_string(quest);
  EXPECT_TRUE(console.contains("autoplay: quest " + q + " passed")) << out.str();
  EXPECT_EQ(console.countContaining("autoplay: summary quest " + q + ": passed"), 1);
  // The arrow went through every target of the quest, and the quest was won by playing it.
  EXPECT_GE(console.countContaining("arrow target "), 2);
  EXPECT_TRUE(console.contains("success reported"));
  EXPECT_EQ(console.countContaining("cannot drive"), 0);
  EXPECT_EQ(console.countContaining("no state"), 0);
  // The fight: the zone's fighters fell to the autoplayer, a boss with the finisher.
  const Summary summary = summaryOf(console, quest);
  ASSERT_TRUE(summary.found) << out.str();
  EXPECT_EQ(summary.deaths, 0);
  EXPECT_GE(summary.defeated, kFights[quest].defeatTargets);
  // The gang fought back, at whichever of the player and the cat was nearer: without the
  // cat the player took every blow, with it the cat took some (in quest 0 all of them).
  EXPECT_GT(summary.healthLost + summary.allyHealthLost, 0) << "the gang fought back";
  if (kFights[quest].cat) {
    EXPECT_GT(summary.allyHealthLost, 0) << "the cat fought beside the player";
  } else {
    EXPECT_EQ(summary.allyHealthLost, 0) << "no cat in this fight";
    EXPECT_GT(summary.healthLost, 0) << "the gang fought back";
  }
  EXPECT_EQ(console.countContaining("autoplay: quest " + q + ": the finisher plays"), kFights[quest].boss ? 1 : 0);
  expectTheZonesContentMet(runner->world(), quest);
  // A chest beside the way was tapped in passing, and its lid swung open.
  const std::vector<float> chests = chestsOpenBy(runner->world(), quest);
  ASSERT_EQ(chests.size(), quest == kChestQuest ? 1u : 0u);
  for (const float degrees : chests) EXPECT_LT(degrees, 1.0f) << "the lid stands open";
  EXPECT_EQ(console.countContaining("autoplay: quest " + q + ": taps the chest"), quest == kChestQuest ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Quests, EachQuest, ::testing::Range(0, 12));

TEST_F(StoryAutoplayTest, TheWholeGameIsPlayedFromTheMainMenuToTheEndScreen) {
  const auto runner = play({"story"});
  const engine::Console& console = runner->world().console();
  EXPECT_EQ(runner->failure(), "") << out.str();
  EXPECT_EQ(console.countContaining("autoplay: 12 of 12 quests passed"), 1) << out.str();
  for (int quest = 0; quest < 12; ++quest) {
    EXPECT_EQ(console.countContaining("autoplay: summary quest " + std::to_string(quest) + ": passed"), 1) << quest;
    EXPECT_GE(summaryOf(console, quest).defeated, kFights[quest].defeatTargets) << quest;
  }
  // The end screen's texts, in the order they show.
  const auto& lines = console.lines();
  const auto completed = std::find(lines.begin(), lines.end(), "autoplay: the screen shows \"Game Completed !\"");
  const auto rules = std::find(lines.begin(), lines.end(), "autoplay: the screen shows \"FROM NOW, ROBOT RULES !\"");
  EXPECT_LT(completed, rules);
  EXPECT_NE(rules, lines.end());
  EXPECT_EQ(storedInt("Quest"), 12);
  EXPECT_EQ(storedInt("SavedQuest"), 12);
  EXPECT_EQ(storedInt("TotalScore"), 12 * 500);
}

}  // namespace

namespace {

// The failure road: the player stands among the gang of quest 3, where no cat comes to its
// help, until it falls; the game-over panel comes 3 s later, Restart goes through "Loading"
// back into the level world, and the quest is then played and won.
TEST_F(StoryAutoplayTest, APlayerWhoStandsStillFallsRestartsAndThenWins) {
  const int quest = 3;
  ASSERT_FALSE(kFights[quest].cat);
  const std::string q = std::to_string(quest);
  const auto runner = play({"story", "--quest", q, "--stand-still"});
  const engine::Console& console = runner->world().console();
  EXPECT_EQ(runner->failure(), "") << out.str();
  const auto& lines = console.lines();
  const auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text); };
  const auto fell = at("autoplay: quest " + q + " failed; playing it again");
  ASSERT_NE(fell, lines.end()) << out.str();
  EXPECT_LT(at("Saved"), fell) << "the player's death saved its state first";
  const auto loaded = std::find_if(fell, lines.end(), [](const std::string& l) { return l == "Loading complete"; });
  EXPECT_NE(loaded, lines.end()) << "Restart went through the loading screen";
  EXPECT_LT(loaded, at("autoplay: quest " + q + " passed"));
  const Summary summary = summaryOf(console, quest);
  ASSERT_TRUE(summary.found);
  EXPECT_EQ(summary.deaths, 1);
  EXPECT_GE(summary.defeated, kFights[quest].defeatTargets);
  EXPECT_EQ(console.count("success reported"), 1);
}

// Where the cat follows, a player who stands still among the gang does not fall: the gang
// turns on the cat beside it, and the cat bites the gang down; the quest then goes on.
TEST_F(StoryAutoplayTest, ThePlayerWhoStandsStillInQuest0IsSavedByTheCat) {
  ASSERT_TRUE(kFights[0].cat);
  const auto runner = play({"story", "--quest", "0", "--stand-still"});
  const engine::Console& console = runner->world().console();
  EXPECT_EQ(runner->failure(), "") << out.str();
  EXPECT_FALSE(console.contains("autoplay: quest 0 failed; playing it again")) << out.str();
  const Summary summary = summaryOf(console, 0);
  ASSERT_TRUE(summary.found) << out.str();
  EXPECT_EQ(summary.deaths, 0);
  EXPECT_GE(summary.defeated, kFights[0].defeatTargets);
  EXPECT_GT(summary.allyHealthLost, 0) << "the gang fought the cat";
  EXPECT_EQ(console.count("success reported"), 1);
}

}  // namespace

namespace {

// The cat fights beside the player: where it follows the player into a quest, the player
// walks toward the zone's gang without a blow (only the quest's zone is shown), and the cat
// goes for the gang, bites (its own carrier) and takes health off them.
class CatFight : public StoryAutoplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(CatFight, TheCatBitesTheZonesGangWhileThePlayerStandsStill) {
  const int quest = GetParam();
  ASSERT_TRUE(kFights[quest].cat);
  bool catBit = false, playerStruck = false;
  int gangHealthLost = 0;
  std::map<const engine::GameObject*, int> health;
  // Quest n's gang stands in its zone "Zone<n + 1>Enemies".
  const std::string zone = "Zone" + std::to_string(quest + 1) + "Enemies";
  const auto inZone = [&](const engine::GameObject& enemy) {
    for (const engine::Transform* t = enemy.transform().parent(); t; t = t->parent())
      if (t->gameObject().name() == zone) return true;
    return false;
  };
  const auto watch = [&](engine::World& world) {
    for (const story::BulletStatusC* carrier : world.findObjectsOfType<story::BulletStatusC>()) {
      const engine::GameObject* shooter = carrier->shooter.get();
      if (shooter && shooter->name() == "Cat") catBit = true;
      if (shooter && shooter->compareTag("Player")) playerStruck = true;
    }
    for (const engine::GameObject* enemy : world.findGameObjectsWithTag("Enemy")) {
      const auto* status = enemy->getComponent<story::StatusC>();
      if (!status) continue;
      const auto [was, first] = health.try_emplace(enemy, status->health);
      if (!first && status->health < was->second && inZone(*enemy)) gangHealthLost += was->second - status->health;
      was->second = status->health;
    }
    return catBit && gangHealthLost > 0;
  };
  const auto runner = play({"story", "--quest", std::to_string(quest), "--stand-still"}, watch);
  EXPECT_TRUE(catBit) << out.str();
  EXPECT_GT(gangHealthLost, 0) << "the bites hurt the gang";
  EXPECT_FALSE(playerStruck) << "the player stood still";
  EXPECT_FALSE(runner->world().console().contains("autoplay: quest " + std::to_string(quest) + " failed"));
}

INSTANTIATE_TEST_SUITE_P(Quests, CatFight, ::testing::Values(2, 9));

}  // namespace
