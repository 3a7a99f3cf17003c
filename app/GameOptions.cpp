#include "app/GameOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace game {

namespace {

constexpr double kMaxSeconds = 1e9;  // keeps the frame count far inside 64 bits

const char* kDescription =
    "Runs the story game from \"MainMenu\" or the role-playing game from \"Title\".\n"
    "Headless by default: it runs frames of 1/60 s, prints the console lines and writes the\n"
    "preference file. --window plays in a window; --shot draws the last frame to a picture.";

// What the command line fills in: the options and the games named.
struct Parsed {
  GameOptions options;
  std::vector<std::string> games;
};

std::unique_ptr<CLI::App> commandLine(Parsed& p) {
  auto app = std::make_unique<CLI::App>(kDescription, "game");
  GameOptions& o = p.options;
  app->add_option("game", p.games, "story or rpg")->type_name("story|rpg");
  const CLI::Validator notEmpty(
      [](std::string& v) { return v.empty() ? std::string("needs a value") : std::string(); }, "", "");
  app->add_option("--scene", o.startScene, "start from this scene")->type_name("NAME")->check(notEmpty);
  app->add_option("--quest", o.quest, "story game: store N as the quest to play (\"Quest\")")
      ->type_name("N")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()).description(""));
  app->add_option("--frames", o.frames, "stop after N frames (default 600 when no --seconds)")
      ->type_name("N")
      ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max()).description(""));
  app->add_option("--seconds", o.seconds, "stop after S seconds (60 frames a second); with --frames, the earlier")
      ->type_name("S")
      ->check(CLI::Validator(
          [](std::string& v) {
            const double s = std::strtod(v.c_str(), nullptr);
            return std::isfinite(s) && s > 0 && s <= kMaxSeconds ? std::string()
                                                                 : "takes a number of seconds above 0, not " + v;
          },
          "", ""));
  app->add_option("--input", o.inputFile, "play the scripted input in FILE")->type_name("FILE")->check(notEmpty);
  app->add_option("--prefs", o.prefsFile,
                  "the preference file (default $XDG_DATA_HOME/TessalyGame/prefs.json or "
                  "~/.local/share/TessalyGame/prefs.json)")
      ->type_name("FILE")
      ->check(notEmpty);
  app->add_option("--seed", o.seed, "seed the random numbers (default: a fixed seed)")->type_name("N");
  app->add_option("--scenes", o.scenesDir, "the folder of scene files")->type_name("DIR")->check(notEmpty);
  app->add_option("--ad", o.adSettings,
                  "a setting of the simulated ad networks, e.g. Video.result=Failed or Video.ready=false "
                  "(repeatable)")
      ->type_name("NAME=VALUE")
      ->check(CLI::Validator(
          [](std::string& v) {
            const auto eq = v.find('=');
            return eq != std::string::npos && eq > 0 ? std::string() : std::string("takes NAME=VALUE");
          },
          "", ""));
  app->add_flag("--autoplay", o.autoplay, "let the autoplayer play: the story game from the main menu to the end screen, or the one "
                "quest of --quest in the level world; the role-playing arena fight");
  app->add_flag("--stand-still", o.standStill,
                "the story autoplayer walks into the first fight and stands there until the player falls, "
                "then plays on")
      ->needs(app->get_option("--autoplay"));
  auto* window = app->add_flag("--window", o.window,
                               "play in a window at real time, until it is closed unless a limit is given "
                               "(headless when there is no display)");
  app->add_option("--shot", o.shotFile, "draw the last frame offscreen to FILE (PNG) and stop")
      ->type_name("FILE.png")
      ->check(notEmpty)
      ->excludes(window);
  return app;
}

}  // namespace

std::string GameOptions::scene() const {
  if (!startScene.empty()) return startScene;
  if (mode == GameMode::Rpg) return autoplay ? "ArenaDemo" : "Title";
  return autoplay && quest ? "MainScene" : "MainMenu";
}

std::int64_t GameOptions::frameLimit() const {
  if (!frames && !seconds) return autoplay ? kAutoplayFrames : kDefaultFrames;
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
  // --help anywhere wins over whatever else is wrong with the line.
  if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
      args.end()) {
    out = GameOptions{};
    out.scenesDir = GAME_SCENES_DIR;
    out.help = true;
    return true;
  }
  Parsed p;
  p.options.scenesDir = GAME_SCENES_DIR;  // set by the build: the source tree's scenes/
  auto app = commandLine(p);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app->parse(reversed);
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  GameOptions& o = p.options;
  if (p.games.empty()) {
    error = "choose a game: story or rpg";
    return false;
  }
  if (p.games.size() > 1) {
    error = "choose one game: story or rpg";
    return false;
  }
  if (p.games[0] != "story" && p.games[0] != "rpg") {
    error = "unknown game \"" + p.games[0] + "\": choose story or rpg";
    return false;
  }
  o.mode = p.games[0] == "story" ? GameMode::Story : GameMode::Rpg;
  if (o.quest && o.mode != GameMode::Story) {
    error = "--quest is for the story game";
    return false;
  }
  out = std::move(o);
  return true;
}

std::string usage() {
  Parsed p;
  return commandLine(p)->help();
}

}  // namespace game
