#pragma once
// The headless game: a world with the preference file, scripted input and the scene
// folder the options name, run from the start scene for a fixed number of frames of
// 1/60 s, printing every console line as it is written.
#include <cstdint>
#include <ostream>

#include "app/GameOptions.h"
#include "platform/core/World.h"

namespace game {

class Runner {
 public:
  // Console lines go to `out` from the first one on (also those written while setting up).
  Runner(GameOptions options, std::ostream& out);

  // Loads the start scene and runs frames until the frame limit or a quit request, then
  // writes the preference store out. Returns the number of frames run.
  std::int64_t run();

  engine::World& world() { return world_; }

 private:
  GameOptions options_;
  engine::World world_;
};

}  // namespace game
