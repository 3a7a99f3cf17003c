#include "app/Runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/io/FilePrefs.h"
#include "platform/packages/Joysticks.h"

namespace fs = std::filesystem;

namespace {

// A scene component that shows the run: a line when it starts, the frame in the store.
class RunnerProbe : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RunnerProbe";
  void Fields(engine::FieldVisitor& v) override { v.field("greeting", greeting); }
  void Start() override { world().console().log(greeting + " at frame " + std::to_string(world().time().frameCount())); }
  // The last update wins, so after a run the stored number is the last frame in which the probe
  // was updated.
  void Update() override { world().prefs().setInt("ProbeFrame", static_cast<int>(world().time().frameCount())); }

  std::string greeting;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console unused;
    // The registry object here is a temporary; the tests rely on the registration outlasting it,
    // since the runner later builds the probe from its type name.
    engine::TypeRegistry(unused).add<RunnerProbe>();
    std::string pattern = (fs::temp_directory_path() / "runner-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be writable and is the real
    // folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(dir / "scenes");
    std::ofstream(dir / "scenes" / "Title.json") << R"({"objects": [{"name": "Probe",
        "components": [{"type": "RunnerProbe", "fields": {"greeting": "Hello"}}]}]})";
  }
  void TearDown() override {
    // With an error code remove_all reports a failed cleanup there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  game::GameOptions options(std::vector<std::string> args) const {
    args.insert(args.end(), {"--scenes", (dir / "scenes").string(), "--prefs", prefsFile().string()});
    game::GameOptions o;
    std::string error;
    EXPECT_TRUE(game::parseOptions(args, o, error)) << error;
    return o;
  }
  fs::path prefsFile() const { return dir / "prefs.json"; }
  // Opens the file anew instead of asking the runner's world, so it sees only what has reached the
  // disk. The tests call it while the runner still exists, which shows that the run itself saved
  // the store.
  int storedInt(const std::string& key) const {
    engine::Console c;
    return engine::FilePrefs(prefsFile(), c).getInt(key);
  }
  static std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line ends and gives no extra empty line after the last one, so the result
    // can be compared directly with the console's list.
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  fs::path dir;
  std::ostringstream out;
};

TEST_F(RunnerTest, RunsTheStartSceneForItsFramesAndSavesTheStore) {
  game::Runner runner(options({"rpg", "--frames", "5"}), out);
  EXPECT_EQ(runner.run(), 5);
  EXPECT_EQ(runner.world().time().frameCount(), 5);
  // The scene loads at the end of frame 1; its components start in frame 2.
  EXPECT_TRUE(runner.world().console().contains("Hello at frame 2"));
  // Every console line is printed, in order, as it is written.
  EXPECT_EQ(linesOf(out.str()), runner.world().console().lines());
  EXPECT_EQ(storedInt("ProbeFrame"), 5);
}

TEST_F(RunnerTest, APreferencePathThatIsAFolderRefusesToStartAndIsLeftAlone) {
  fs::create_directory(prefsFile());
  std::ofstream(prefsFile() / "source.cpp") << "kept";
  game::Runner runner(options({"rpg", "--frames", "5"}), out);
  EXPECT_TRUE(runner.refused());
  EXPECT_EQ(linesOf(out.str()), std::vector<std::string>{"Preferences file " + prefsFile().string() +
                                                          " is a folder, not a file; the game cannot keep its "
                                                          "preferences there"});
  EXPECT_EQ(runner.world().time().frameCount(), 0);
  EXPECT_TRUE(fs::is_directory(prefsFile()));
  std::string kept;
  std::getline(std::ifstream(prefsFile() / "source.cpp"), kept);
  EXPECT_EQ(kept, "kept");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged"));
}

TEST_F(RunnerTest, AnUnknownStartSceneIsReportedAndTheFramesStillRun) {
  // One quest autoplayed starts in the level world, which this folder does not have.
  game::Runner runner(options({"story", "--quest", "4", "--frames", "7", "--autoplay"}), out);
  EXPECT_EQ(runner.run(), 7);
  const auto& lines = runner.world().console().lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(runner.world().console().countContaining("MainScene"), 0) << out.str();
  // The quest number from the options reaches the store even though the scene could not be loaded.
  EXPECT_EQ(storedInt("Quest"), 4);
  EXPECT_FALSE(runner.failure().empty()) << "the autoplayer never reached its quest";
}

TEST_F(RunnerTest, ScriptedInputDrivesJoysticksAndCanQuit) {
  // The second line is an unknown command: it must be reported and skipped while the lines around
  // it still take effect.
  std::ofstream(dir / "input.txt") << "at 2 joystick Move_Turn_Joystick 0.5 0\n"
                                      "at 2 dance\n"
                                      "at 4 quit\n";
  game::Runner runner(options({"rpg", "--frames", "100", "--input", (dir / "input.txt").string()}), out);
  // The quit in frame 4 ends the run well before its limit of 100, and frame 4 itself still counts
  // and updates the probe.
  EXPECT_EQ(runner.run(), 4);
  EXPECT_EQ(engine::Joysticks::of(runner.world()).axes("Move_Turn_Joystick"), engine::Vec2(0.5f, 0));
  EXPECT_EQ(runner.world().console().countContaining("input.txt line 2 skipped"), 1) << out.str();
  EXPECT_EQ(storedInt("ProbeFrame"), 4);
}

// Without a given length a script runs to its last line and a second beyond; a given length
// stops it where it says, and a short script still runs the default length.
TEST_F(RunnerTest, AScriptRunsToItsLastLineUnlessALengthIsGiven) {
  std::ofstream(dir / "long.txt") << "at 700 key down w\nat 701 key up w\n";
  std::ofstream(dir / "short.txt") << "at 5 key down w\n";
  struct Case {
    const char* script;
    std::vector<std::string> length;
    std::int64_t frames;
  };
  for (const Case& c : {Case{"long.txt", {}, 761}, Case{"long.txt", {"--frames", "100"}, 100},
                        Case{"long.txt", {"--seconds", "2"}, 120}, Case{"short.txt", {}, 600}}) {
    SCOPED_TRACE(std::string(c.script) + (c.length.empty() ? "" : " " + c.length.front()));
    std::vector<std::string> args = {"rpg", "--input", (dir / c.script).string()};
    args.insert(args.end(), c.length.begin(), c.length.end());
    game::Runner runner(options(args), out);
    EXPECT_EQ(runner.run(), c.frames);
  }
}

TEST_F(RunnerTest, AShotDrawsTheLastFrameToAPngWithoutADisplay) {
  const fs::path png = dir / "frame.png";
  game::Runner runner(options({"rpg", "--frames", "6", "--shot", png.string()}), out);
  EXPECT_EQ(runner.run(), 6);
  EXPECT_EQ(runner.failure(), "");
  EXPECT_TRUE(runner.world().console().contains("Frame 6 drawn to " + png.string())) << out.str();
  std::ifstream in(png, std::ios::binary);
  // A PNG file has these three letters at bytes 1 to 3 of its signature. The buffer starts zeroed,
  // so a file that is absent or too short fails the comparison.
  char signature[8] = {};
  in.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_EQ(storedInt("ProbeFrame"), 6);

  // A file that cannot be written is the run's failure.
  game::Runner blocked(options({"rpg", "--frames", "1", "--shot", (dir / "no" / "such" / "x.png").string()}), out);
  blocked.run();
  EXPECT_NE(blocked.failure().find("x.png"), std::string::npos);
}

TEST_F(RunnerTest, AWindowWithoutADisplayRunsHeadless) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is there";
  game::Runner runner(options({"rpg", "--window", "--frames", "3"}), out);
  EXPECT_EQ(runner.run(), 3);
  EXPECT_EQ(runner.world().console().countContaining("the game runs headless"), 1) << out.str();
  EXPECT_EQ(runner.failure(), "");

  // A window's frame asked for and never drawn is a failure of the run.
  game::Runner shot(options({"rpg", "--window", "--window-shot", "never.png", "--frames", "3"}), out);
  EXPECT_EQ(shot.run(), 3);
  EXPECT_EQ(shot.failure(), "no window was opened, so its frame was not written");
}

TEST_F(RunnerTest, AStopConditionEndsTheRunEarly) {
  game::Runner runner(options({"rpg", "--frames", "50"}), out);
  runner.stopWhen([](engine::World& world) { return world.time().frameCount() >= 7; });
  EXPECT_EQ(runner.run(), 7);
}

}  // namespace
