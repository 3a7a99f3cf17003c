#pragma once
// The gallery: every screen a player meets in either game, each reached by a run of the
// game itself (its command line, a scripted input, a preference file to start from, and a
// moment to stop at), so that `make shots` and the readability tests see the same screens.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/FontFace.h"
#include "platform/render/Readability.h"

namespace game {

struct GalleryScreen {
  // When the run stops before its frame limit: never, or at the first frame that shows a
  // canvas text, shows a canvas button by name, or has an enemy close to the player.
  enum class Until { Frames, Text, Button, Fight };

  std::string name;     // the PNG's name, without ".png"
  std::string caption;  // what a player sees there
  std::vector<std::string> args;  // the game's command line
  std::string script;   // scripted input; empty: none
  std::string prefs;    // the preference file's text at the start; empty: a fresh file
  Until until = Until::Frames;
  std::string untilWhat;  // the text or the button's name
  // What happens to the player that no input brings about quickly (a death), done at the
  // start of this frame; none when negative.
  std::int64_t eventFrame = -1;
  std::function<void(engine::World&)> event;
  // Frames the run goes on once its moment is reached, for what that moment starts (the hide
  // of the move stick one frame after the car's controls show) to take effect.
  int settleFrames = 0;
};

const std::vector<GalleryScreen>& galleryScreens();

struct GalleryShot {
  std::string failure;  // empty when the screen was reached (and drawn, when asked)
  std::int64_t frames = 0;
  engine::ScreenReading reading;
};

// Plays the screen's run with its files in `workDir`; with `pictureFile`, draws its last
// frame there.
GalleryShot playScreen(const GalleryScreen& screen, const std::filesystem::path& workDir, const engine::FontFace& face,
                       const std::filesystem::path& pictureFile = {});

}  // namespace game
