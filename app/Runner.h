#pragma once
// The game: a world with the preference file, scripted input and the scene folder the
// options name, run from the start scene, printing every console line as it is written.
//  - headless (the default): a fixed number of frames of 1/60 s; with a scripted input and
//    no limit given, at least until a second past the script's last line;
//  - --shot: the same frames, then the last one drawn offscreen to a PNG;
//  - --window: in a window at real time with live input, until the window is closed or
//    a given limit is reached; with no display the game says so and runs headless. With
//    --window-shot it steps 1/60 s a frame and writes its last frame to a PNG.
// The options are taken as they are: whyCannotStart (StartCheck.h) is for checking them first.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/GameOptions.h"
#include "app/autoplay/Autoplayer.h"
#include "platform/core/World.h"

namespace engine {
class ScriptedInput;
}

namespace game {

class Runner {
 public:
  // Console lines go to `out` from the first one on (also those written while setting up).
  Runner(GameOptions options, std::ostream& out);

  // Loads the start scene and runs frames until the frame limit or a quit request, then
  // writes the preference store out. Returns the number of frames run.
  std::int64_t run();
  // Why the run did not do what was asked (a shot that could not be drawn or written, an
  // autoplay plan not passed or cut short by the limit); empty when it did.
  const std::string& failure() const { return failure_; }
  // After run: what the run changed in the preference store could not be written out.
  bool prefsUnsaved() const { return prefsUnsaved_; }
  const std::filesystem::path& prefsPath() const { return prefsPath_; }
  // The preference path names something other than a file (said on the console): the game
  // must not start, and nothing after the preferences is set up.
  bool refused() const { return refused_; }

  engine::World& world() { return world_; }
  // Ends a headless run (and a shot's frames) after the first frame at which `condition`
  // holds, before the frame limit.
  void stopWhen(std::function<bool(engine::World&)> condition) { stopWhen_ = std::move(condition); }

 private:
  bool quitRequested() const;
  std::int64_t runHeadless(std::int64_t limit);
  // A script without a given limit goes on past the frame limit until it has run out.
  bool scriptGoesOn(std::int64_t frames);
  std::int64_t runShot();
  // False when no window could be opened (frames stays 0).
  bool runWindow(std::int64_t& frames);

  GameOptions options_;
  engine::World world_;
  std::filesystem::path prefsPath_;
  std::string failure_;
  bool prefsUnsaved_ = false;
  bool refused_ = false;
  Autoplayer* autoplayer_ = nullptr;  // owned by the world's input, when autoplaying
  std::function<bool(engine::World&)> stopWhen_;
  engine::ScriptedInput* script_ = nullptr;  // likewise, when a script plays
  std::int64_t scriptDone_ = -1;             // the frame it ran out, once it has
};

}  // namespace game
