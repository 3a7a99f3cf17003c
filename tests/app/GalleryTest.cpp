// Every screen of the gallery reads well: its texts fit their rectangles and the screen and
// stand out from what lies behind them, and no picture covers part of a shown button.
//
// Faults whose mending is scene or window content still to come are listed below, each with
// what it waits for. A listed fault that no longer shows fails the test too, so the list
// only shrinks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/gallery/Gallery.h"

namespace {

struct Awaited {
  std::string fault;  // a part of the fault's line
  std::string waitsFor;
};

const std::map<std::string, std::vector<Awaited>>& awaited() {
  static const std::map<std::string, std::vector<Awaited>> faults = [] {
    std::map<std::string, std::vector<Awaited>> m;
    m["rpg-02-new-game"].push_back({"covers the button the GUI control at 830, 380",
                                    "the title's character picture clear of the \">\" button"});
    const Awaited tooltip{"the GUI control at 280, 170 covers the button",
                          "the item windows' description box clear of their close button"};
    m["rpg-09-inventory"].push_back(tooltip);
    m["rpg-11-shop"].push_back(tooltip);
    m["rpg-10-save-menu"].push_back({"the GUI control at 624, 270", "the aim mark drawn under the save menu"});
    return m;
  }();
  return faults;
}

}  // namespace

namespace game {
// Test names say which screen; the parameter prints as its name too.
void PrintTo(const GalleryScreen& screen, std::ostream* out) { *out << screen.name; }
}  // namespace game

namespace {

class GalleryTest : public ::testing::TestWithParam<game::GalleryScreen> {};

TEST_P(GalleryTest, EveryScreenReads) {
  const game::GalleryScreen& screen = GetParam();
  static const engine::FontFace face(engine::FontFace::gameFont());
  ASSERT_TRUE(face.loaded());
  const auto dir = std::filesystem::temp_directory_path() / ("gallery-test-" + std::to_string(::getpid()));
  const game::GalleryShot shot = game::playScreen(screen, dir, face);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  ASSERT_EQ(shot.failure, "");

  const auto listed = awaited().find(screen.name);
  const std::vector<Awaited> none;
  const std::vector<Awaited>& expected = listed == awaited().end() ? none : listed->second;
  std::vector<bool> seen(expected.size(), false);
  for (const std::string& fault : shot.reading.faults) {
    bool known = false;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (fault.find(expected[i].fault) != std::string::npos) known = seen[i] = true;
    EXPECT_TRUE(known) << screen.caption << ": " << fault;
  }
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(seen[i]) << screen.caption << ": no longer shows \"" << expected[i].fault
                         << "\"; take it off the list (" << expected[i].waitsFor << ")";
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryTest, ::testing::ValuesIn(game::galleryScreens()),
                         [](const auto& screen) {
                           std::string name = screen.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
