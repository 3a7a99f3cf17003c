// Every scene of the build list, and every shared file on its own, loads without a console
// line about its data: the files they instance included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"

using namespace engine;

namespace {

// Lines about scene data name a file of the folder ("Title.json: ...", "Scene file ...").
std::vector<std::string> dataLines(const Console& console) {
  std::vector<std::string> lines;
  for (const std::string& l : console.lines())
    if (l.find(".json") != std::string::npos || l.starts_with("Scene ")) lines.push_back(l);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Loading reads no game's listeners, so either game's set-up will do.
constexpr game::GameMode kAnyGame = game::GameMode::Story;

TEST(SceneLibraryTest, EverySceneOfTheBuildListLoadsCleanly) {
  std::vector<std::string> names;
  {
    World world;
    game::setUpWorld(world, kAnyGame);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    ASSERT_GT(scenes.sceneCountInBuildSettings(), 0);
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) names.push_back(scenes.sceneNameAt(i));
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    World world;
    game::setUpWorld(world, kAnyGame);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    EXPECT_NE(scenes.loadSceneNow(name, false), 0);
    world.step();
    EXPECT_EQ(joined(dataLines(world.console())), "");
  }
}

TEST(SceneLibraryTest, EverySharedFileLoadsCleanlyOnItsOwn) {
  const std::filesystem::path folder = std::filesystem::path(GAME_SCENES_DIR) / "shared";
  std::vector<std::string> files;
  for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
    if (f.is_regular_file() && f.path().extension() == ".json")
      files.push_back(std::filesystem::relative(f.path(), GAME_SCENES_DIR).generic_string());
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    World world;
    game::setUpWorld(world, kAnyGame);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    std::ifstream in(std::filesystem::path(GAME_SCENES_DIR) / file);
    std::stringstream text;
    text << in.rdbuf();
    // Loaded as a scene of its own: its needs stay empty, its own instances come from the folder.
    const std::string name = file.substr(0, file.size() - 5);
    scenes.addSceneText(name, text.str());
    EXPECT_NE(scenes.loadSceneNow(name, false), 0);
    world.step();
    EXPECT_EQ(joined(dataLines(world.console())), "");
  }
}

// scenes/format.py writes them so; a file written by hand or by a tool may not be.
TEST(SceneLibraryTest, ListsOfNumbersStandOnOneLine) {
  const std::regex brokenList(R"(\[\s*(-?[0-9][0-9.eE+-]*\s*,\s*)*-?[0-9][0-9.eE+-]*\s*,?\s*\n)");
  for (const auto& f : std::filesystem::recursive_directory_iterator(GAME_SCENES_DIR)) {
    if (!f.is_regular_file() || f.path().extension() != ".json") continue;
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    EXPECT_FALSE(std::regex_search(all, brokenList)) << f.path() << ": run python3 scenes/format.py";
  }
}

}  // namespace
