// The real window: the game opens it, draws 120 frames and closes cleanly, and its last
// frame is the one an offscreen shot of as many frames draws. Needs a display; CTest runs it
// under a virtual X server (xvfb-run) where there is one to be had.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Picture.h"

namespace {

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(WindowShotTest, TheWindowsLastFrameMatchesTheOffscreenShot) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  const auto dir = std::filesystem::temp_directory_path() / ("window-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string game = quoted(GAME_EXECUTABLE);
  const std::string common = " story --frames 120 --scenes " + quoted(GAME_SCENES_DIR) + " > /dev/null";
  // The window system's libraries (D-Bus, the X server's GL driver) keep allocations they
  // never free; the leak check stays on for the offscreen run.
  const int window = std::system(("ASAN_OPTIONS=detect_leaks=0 " + game + " --window --window-shot " + quoted(dir / "window.png") + " --prefs " +
                                  quoted(dir / "a.json") + common).c_str());
  const int offscreen = std::system(
      (game + " --shot " + quoted(dir / "shot.png") + " --prefs " + quoted(dir / "b.json") + common).c_str());
  ASSERT_EQ(window, 0);
  ASSERT_EQ(offscreen, 0);

  std::string error;
  const engine::Picture a = engine::Picture::readPng(dir / "window.png", error);
  const engine::Picture b = engine::Picture::readPng(dir / "shot.png", error);
  ASSERT_EQ(a.width, b.width) << error;
  ASSERT_EQ(a.height, b.height);
  // Drivers may round a blend differently; a few pixels of glyph edges may differ more.
  long differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) > 3 || std::abs(p.g - q.g) > 3 || std::abs(p.b - q.b) > 3) ++differing;
    }
  EXPECT_LT(differing, static_cast<long>(a.width) * a.height / 1000) << differing << " pixels differ";
  std::filesystem::remove_all(dir);
}

}  // namespace
