#include "app/GameMain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The game as a player starts it, in a folder of its own: a scene folder with "Title" and
// "MainMenu", a plain file and a folder to name where they do not belong.
class GameMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "game-main-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(scenes());
    std::ofstream(scenes() / "build.json") << R"({"scenes": ["Title", "MainMenu"]})";
    std::ofstream(scenes() / "Title.json") << R"({"objects": []})";
    std::ofstream(scenes() / "MainMenu.json") << R"({"objects": []})";
    std::ofstream(file()) << "not a folder\n";
    fs::create_directory(folder());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path scenes() const { return dir / "scenes"; }
  fs::path file() const { return dir / "a-file"; }
  fs::path folder() const { return dir / "a-folder"; }

  // Runs the game; --scenes and --prefs of this folder first, unless the arguments name their own.
  int run(std::vector<std::string> args) {
    auto given = [&](const std::string& option) {
      for (const std::string& a : args)
        if (a == option || a.rfind(option + "=", 0) == 0) return true;
      return false;
    };
    if (!given("--scenes")) args.insert(args.begin(), {"--scenes", scenes().string()});
    if (!given("--prefs")) args.insert(args.begin(), {"--prefs", (dir / "prefs.json").string()});
    out.str("");
    err.str("");
    return game::gameMain(args, out, err);
  }

  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(GameMainTest, WhatCannotBeUsedStopsTheGameWithOneLineBeforeAnyFrame) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"rpg", "--scene", "NoSuchScene"}, "game: there is no scene \"NoSuchScene\" in " + scenes().string()},
      {{"rpg", "--scene", "../scenes/Title"}, "game: there is no scene \"../scenes/Title\" in " + scenes().string()},
      {{"rpg", "--scenes", "/nonexistent"}, "game: scene folder /nonexistent does not exist"},
      {{"rpg", "--scenes", file().string()}, "game: scene folder " + file().string() + " is not a folder"},
      {{"story", "--input", (dir / "missing.input").string()},
       "game: input script " + (dir / "missing.input").string() + " does not exist"},
      {{"story", "--input", folder().string()}, "game: input script " + folder().string() + " is a folder, not a file"},
      {{"rpg", "--prefs", (file() / "prefs.json").string()},
       "game: preference file " + (file() / "prefs.json").string() + " cannot be saved: " + file().string() +
           " is not a folder"},
      {{"rpg", "--prefs", (file() / "deeper" / "prefs.json").string()},
       "game: preference file " + (file() / "deeper" / "prefs.json").string() + " cannot be saved: " +
           file().string() + " is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run(c.args), 2);
    EXPECT_EQ(linesOf(err.str()), std::vector<std::string>{c.line});
    EXPECT_EQ(out.str(), "") << "nothing ran";
  }
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

TEST_F(GameMainTest, OptionMistakesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"rpg", "--frames", "abc"}, "game: --frames takes a whole number of frames, not \"abc\""},
      {{"rpg", "--frames", "2.5"}, "game: --frames takes a whole number of frames, not \"2.5\""},
      {{"rpg", "--frames=0"}, "game: --frames takes a whole number of frames from 1 to 9223372036854775807, not \"0\""},
      {{"rpg", "--frames", "99999999999999999999"},
       "game: --frames takes a whole number of frames from 1 to 9223372036854775807, not \"99999999999999999999\""},
      {{"rpg", "--input=", "--frames", "2"}, "game: --input needs a value"},
      {{"story", "--quest", "x"}, "game: --quest takes a quest number, not \"x\""},
      {{"story", "--quest", "-1"}, "game: --quest takes a quest number from 0 to 2147483647, not \"-1\""},
      {{"rpg", "--seed", "4294967296"}, "game: --seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
      {{"rpg", "--seconds", "soon"}, "game: --seconds takes a number of seconds above 0 and up to 1e9, not \"soon\""},
      {{"rpg", "--frames", "2", "--frames", "3"}, "game: --frames is given more than once"},
      {{"rpg", "--scene"}, "game: --scene needs a value"},
      {{"rpg", "--frames", "2", "3"}, "game: unknown game \"3\": choose story or rpg"},
      {{"story", "rpg"}, "game: choose one game: story or rpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run(c.args), 2);
    const auto lines = linesOf(err.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.line);
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(GameMainTest, ARunThatDidWhatWasAskedEndsWithCodeZero) {
  EXPECT_EQ(run({"story", "--quest", "3", "--frames", "2"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json"));
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out.str().find("--scenes"), std::string::npos);
}

TEST_F(GameMainTest, PreferencesThatCouldNotBeSavedEndTheRunWithCodeOneAndSaySoLast) {
  // A folder that exists but takes no files, also for root.
  const std::string prefs = "/proc/self/prefs.json";
  EXPECT_EQ(run({"story", "--quest", "3", "--frames", "2", "--prefs", prefs}), 1);
  EXPECT_NE(out.str().find("Preferences not saved to " + prefs), std::string::npos) << out.str();
  const auto lines = linesOf(err.str());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "game: the preferences of this run could not be saved to " + prefs);
}

TEST_F(GameMainTest, AnAutoplayRunCutShortSummarisesWhatItPlayed) {
  struct Case {
    std::vector<std::string> args;
    const char* summary;
  };
  const Case cases[] = {
      {{"rpg", "--autoplay", "--frames", "40"}, "autoplay: road: cut short, play time "},
      {{"rpg", "--scene", "ArenaDemo", "--autoplay", "--frames", "40"}, "autoplay: arena: cut short, play time "},
      {{"story", "--autoplay", "--seconds", "0.5"}, "autoplay: 0 of 12 quests passed; play time "},
      {{"story", "--autoplay", "--quest", "0", "--frames", "40"}, "autoplay: 0 of 1 quests passed; play time "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--scenes", GAME_SCENES_DIR});
    EXPECT_EQ(run(args), 1);
    const auto lines = linesOf(out.str());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].rfind(c.summary, 0), 0u) << out.str();
    EXPECT_EQ(lines.back().rfind("autoplay: the run was cut short after ", 0), 0u) << lines.back();
    EXPECT_EQ(linesOf(err.str()),
              std::vector<std::string>{
                  "game: the run was cut short before the autoplayer had played everything it set out to play"});
  }
}

}  // namespace
