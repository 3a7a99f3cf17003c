#pragma once
// The game: a world with the preference file, scripted input and the scene folder the
// options name, run from the start scene, printing every console line as it is written.
//  - headless (the default): a fixed number of frames of 1/60 s;
//  - --shot: the same frames, then the last one drawn offscreen to a PNG;
//  - --window: in a window at real time with live input, until the window is closed or
//    a given limit is reached; with no display the game says so and runs headless.
#include <cstdint>
#include <ostream>
#include <string>

#include "app/GameOptions.h"
#include "app/autoplay/Autoplayer.h"
#include "platform/core/World.h"

namespace game {

class Runner {
 public:
  // Console lines go to `out` from the first one on (also those written while setting up).
  Runner(GameOptions options, std::ostream& out);

  // Loads the start scene and runs frames until the frame limit or a quit request, then
  // writes the preference store out. Returns the number of frames run.
  std::int64_t run();
  // Why the run did not do what was asked (a shot that could not be drawn or written);
  // empty when it did.
  const std::string& failure() const { return failure_; }
  // The preference path names something other than a file (said on the console): the game
  // must not start, and nothing after the preferences is set up.
  bool refused() const { return refused_; }

  engine::World& world() { return world_; }

 private:
  bool quitRequested() const;
  std::int64_t runHeadless(std::int64_t limit);
  std::int64_t runShot();
  // False when no window could be opened (frames stays 0).
  bool runWindow(std::int64_t& frames);

  GameOptions options_;
  engine::World world_;
  std::string failure_;
  bool refused_ = false;
  Autoplayer* autoplayer_ = nullptr;  // owned by the world's input, when autoplaying
};

}  // namespace game
