// The play modes are met by play: the autoplayer, through the canvas and keys alone, rolls
// the robot's ball into quest 4's traffic and passer-by (the car is smashed, the blast
// throws the passer-by), flies to quest 6's spot in the apple tree, and at the wheel in
// quest 1 sets the car's controls on its settings panel; each quest is won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/Runner.h"
#include "platform/core/Console.h"

namespace fs = std::filesystem;

namespace {

struct ModeCase {
  const char* mode;
  int quest;
  std::vector<std::string> seen;  // autoplay lines that show the mode played
};

class StoryModes : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "story-modes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::ostringstream out;
};

TEST_P(StoryModes, AreMetInTheirQuestByPlay) {
  const ModeCase& c = GetParam();
  std::vector<std::string> args{"story", "--quest", std::to_string(c.quest), "--autoplay", "--prefs",
                                (dir / "prefs.json").string(), "--scenes", GAME_SCENES_DIR};
  game::GameOptions options;
  std::string error;
  ASSERT_TRUE(game::parseOptions(args, options, error)) << error;
  game::Runner runner(options, out);
  runner.run();
  const engine::Console& console = runner.world().console();
  EXPECT_EQ(runner.failure(), "") << out.str();
  EXPECT_TRUE(console.contains("autoplay: quest " + std::to_string(c.quest) + " passed")) << out.str();
  for (const std::string& line : c.seen) EXPECT_EQ(console.countContaining("autoplay: " + line), 1) << line;
  EXPECT_EQ(console.countContaining("finds no"), 0);
  EXPECT_EQ(console.countContaining("stays standing"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Robot, StoryModes,
    ::testing::Values(ModeCase{"Ball", 4,
                               {"traffic on the street: the robot turns into the ball", "the ball smashes a car",
                                "a passer-by goes down in the blast", "the robot stands again"}},
                      ModeCase{"Flight", 6, {"the target hangs above: the robot takes off"}},
                      ModeCase{"CarSettings", 1, {"the car is set to touch controls"}}),
    [](const ::testing::TestParamInfo<ModeCase>& each) { return std::string(each.param.mode); });

}  // namespace
