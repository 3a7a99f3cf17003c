#include "app/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr double kMaxSeconds = 1e9;  // keeps the frame count far inside 64 bits

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::string GameOptions::scene() const {
  if (!startScene.empty()) return startScene;
  return mode == GameMode::Story ? "MainMenu" : "Title";
}

std::int64_t GameOptions::frameLimit() const {
  if (!frames && !seconds) return kDefaultFrames;
  std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  if (frames) limit = *frames;
  if (seconds) {
    // A whole frame for any part of one: 0.01 s still runs a frame. The small margin keeps
    // 1.5 s at 90 frames despite rounding.
    auto bySeconds = static_cast<std::int64_t>(std::ceil(*seconds / static_cast<double>(kFrameSeconds) - 1e-6));
    limit = std::min(limit, bySeconds);
  }
  return limit;
}

bool parseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  GameOptions o;
  o.scenesDir = GAME_SCENES_DIR;  // set by the build: the source tree's scenes/
  if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
      args.end()) {
    o.help = true;
    out = std::move(o);
    return true;
  }

  bool haveMode = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The value of an option that takes one; false (with the error set) when it is missing.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--scene") {
      if (!value(o.startScene)) return false;
    } else if (arg == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (arg == "--prefs") {
      if (!value(o.prefsFile)) return false;
    } else if (arg == "--scenes") {
      if (!value(o.scenesDir)) return false;
    } else if (arg == "--quest") {
      int n = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, n) || n < 0) {
        error = "--quest takes a whole number of 0 or more, not \"" + v + "\"";
        return false;
      }
      o.quest = n;
    } else if (arg == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, n) || n < 1) {
        error = "--frames takes a whole number of 1 or more, not \"" + v + "\"";
        return false;
      }
      o.frames = n;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > kMaxSeconds) {
        error = "--seconds takes a number of seconds above 0, not \"" + v + "\"";
        return false;
      }
      o.seconds = s;
    } else if (arg == "--seed") {
      std::uint32_t n = 0;
      if (!value(v)) return false;
      if (!parseNumber(v, n)) {
        error = "--seed takes a whole number from 0 to 4294967295, not \"" + v + "\"";
        return false;
      }
      o.seed = n;
    } else if (arg == "story" || arg == "rpg") {
      if (haveMode) {
        error = "choose one game: story or rpg";
        return false;
      }
      haveMode = true;
      o.mode = arg == "story" ? GameMode::Story : GameMode::Rpg;
    } else {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  if (!haveMode) {
    error = "choose a game: story or rpg";
    return false;
  }
  if (o.quest && o.mode != GameMode::Story) {
    error = "--quest is for the story game";
    return false;
  }
  out = std::move(o);
  return true;
}

std::string usage() {
  return "usage: game story|rpg [options]\n"
         "\n"
         "Runs the story game from \"MainMenu\" or the role-playing game from \"Title\",\n"
         "headless: it runs frames of 1/60 s, prints the console lines and writes the\n"
         "preference file.\n"
         "\n"
         "  --scene NAME     start from this scene\n"
         "  --quest N        story game: store N as the quest to play (\"Quest\")\n"
         "  --frames N       stop after N frames (default 600 when no --seconds)\n"
         "  --seconds S      stop after S seconds (60 frames a second); with --frames, the earlier\n"
         "  --input FILE     play the scripted input in FILE\n"
         "  --prefs FILE     the preference file (default\n"
         "                   $XDG_DATA_HOME/TessalyGame/prefs.json or\n"
         "                   ~/.local/share/TessalyGame/prefs.json)\n"
         "  --seed N         seed the random numbers (default: a fixed seed)\n"
         "  --scenes DIR     the folder of scene files\n"
         "  --autoplay       let the autoplayer play (not available yet)\n"
         "  --help           show this text\n";
}

}  // namespace game
