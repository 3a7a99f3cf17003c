// The game installed into a prefix of its own and run from another folder: it finds its
// scenes beside itself, not in the source tree it was built from.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string contentOf(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class InstalledGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "installed-game-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(elsewhere());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path prefix() const { return dir / "prefix"; }
  fs::path elsewhere() const { return dir / "elsewhere"; }

  // Runs a shell command line, its output into `output`; the exit code.
  int shell(const std::string& command, std::string& output) const {
    const fs::path log = dir / "output.txt";
    const int status = std::system((command + " > " + quoted(log) + " 2>&1").c_str());
    output = contentOf(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_F(InstalledGameTest, RunsFromAnotherFolderWithTheScenesInstalledBesideIt) {
  std::string output;
  ASSERT_EQ(shell(quoted(GAME_CMAKE_COMMAND) + " --install " + quoted(GAME_BUILD_DIR) + " --prefix " + quoted(prefix()),
                  output),
            0)
      << output;
  const fs::path game = prefix() / "bin" / "game";
  const fs::path scenes = prefix() / "share" / "TessalyGame" / "scenes";
  ASSERT_TRUE(fs::is_regular_file(game)) << output;
  EXPECT_TRUE(fs::is_regular_file(scenes / "build.json"));
  EXPECT_TRUE(fs::is_regular_file(scenes / "ArenaDemo.json"));

  // A scene only the installed folder has: finding it shows which folder the game reads.
  std::ofstream(scenes / "InstalledOnly.json") << R"({"objects": []})";
  const std::string run = "cd " + quoted(elsewhere()) + " && " + quoted(game) + " rpg --frames 3 --prefs prefs.json";
  EXPECT_EQ(shell(run + " --scene InstalledOnly", output), 0) << output;
  EXPECT_EQ(output.find("cannot be read"), std::string::npos) << output;

  EXPECT_EQ(shell(run + " --scene ArenaDemo", output), 0) << output;
  EXPECT_EQ(output.find("cannot be read"), std::string::npos) << output;
}

}  // namespace
