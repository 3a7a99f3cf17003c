#include "app/SceneFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(SceneFolderTest, AnInstalledGameReadsTheScenesBesideItAndABuildTreeTheSourceTree) {
  std::string pattern = (fs::temp_directory_path() / "scene-folder-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path prefix = pattern;
  fs::create_directories(prefix / "bin");
  const fs::path game = prefix / "bin" / "game";

  EXPECT_EQ(game::sceneFolderFor(game), fs::path(GAME_SCENES_DIR)) << "nothing installed beside it";
  EXPECT_EQ(game::sceneFolderFor(""), fs::path(GAME_SCENES_DIR)) << "no path of its own";

  fs::create_directories(prefix / "share" / "TessalyGame" / "scenes");
  EXPECT_EQ(game::sceneFolderFor(game), prefix / "share" / "TessalyGame" / "scenes");

  // The running test lives in a build tree.
  EXPECT_EQ(game::defaultSceneFolder(), fs::path(GAME_SCENES_DIR));
  std::error_code ec;
  fs::remove_all(prefix, ec);
}

}  // namespace
