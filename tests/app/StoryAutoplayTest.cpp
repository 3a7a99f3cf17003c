// The story game played by the autoplayer through the input channel alone: each quest from
// its start in the level world to its success box, and the whole game from the main menu
// through all twelve quests to the end screen, with the progress a player would have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/Runner.h"
#include "platform/core/Console.h"
#include "platform/io/FilePrefs.h"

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
  // Plays with a fresh preference file, as a new player would.
  std::unique_ptr<game::Runner> play(std::vector<std::string> args) {
    args.insert(args.end(), {"--autoplay", "--prefs", (dir / "prefs.json").string(), "--scenes", GAME_SCENES_DIR});
    game::GameOptions options;
    std::string error;
    EXPECT_TRUE(game::parseOptions(args, options, error)) << error;
    auto runner = std::make_unique<game::Runner>(options, out);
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
}

INSTANTIATE_TEST_SUITE_P(Quests, EachQuest, ::testing::Range(0, 12));

TEST_F(StoryAutoplayTest, TheWholeGameIsPlayedFromTheMainMenuToTheEndScreen) {
  const auto runner = play({"story"});
  const engine::Console& console = runner->world().console();
  EXPECT_EQ(runner->failure(), "") << out.str();
  EXPECT_EQ(console.countContaining("autoplay: 12 of 12 quests passed"), 1) << out.str();
  for (int quest = 0; quest < 12; ++quest)
    EXPECT_EQ(console.countContaining("autoplay: summary quest " + std::to_string(quest) + ": passed"), 1) << quest;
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
