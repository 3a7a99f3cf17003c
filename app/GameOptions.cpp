#include "app/GameOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "app/SceneFolder.h"

namespace game {

namespace {

constexpr double kMaxSeconds = 1e9;  // keeps the frame count far inside 64 bits

const char* kDescription =
    "Runs the story game from \"MainMenu\" or the role-playing game from \"Title\".\n"
    "Headless by default: it runs frames of 1/60 s, prints the console lines and writes the\n"
    "preference file. --window plays in a window; --shot draws the last frame to a picture.";

// What the command line fills in: the options, the games named, and the numbers as written,
// which are read below so that a mistake gets a reason of our own.
struct Parsed {
  GameOptions options;
  std::vector<std::string> games;
  std::optional<std::string> quest, frames, seconds, seed;
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The option's whole number between lo and hi, or false with the reason ("10x", "2.5", "" and
// "abc" are not whole numbers; "-1" is one, out of range).
template <class T>
bool readNumber(const char* option, const std::string& text, const char* what, T lo, T hi, T& out,
                std::string& error) {
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    error = std::string(option) + " takes " + what + ", not " + quoted(text);
    return false;
  }
  if (ec != std::errc() || n < static_cast<long long>(lo) || n > static_cast<long long>(hi)) {
    error = std::string(option) + " takes " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) +
            ", not " + quoted(text);
    return false;
  }
  out = static_cast<T>(n);
  return true;
}

bool readSeconds(const std::string& text, double& out, std::string& error) {
  double s = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, s);
  if (ec != std::errc() || ptr != end || !std::isfinite(s) || s <= 0 || s > kMaxSeconds) {
    error = "--seconds takes a number of seconds above 0 and up to 1e9, not " + quoted(text);
    return false;
  }
  out = s;
  return true;
}

// The numbers, read after CLI11 has placed every argument.
bool readNumbers(Parsed& p, std::string& error) {
  GameOptions& o = p.options;
  if (p.frames) {
    std::int64_t n = 0;
    if (!readNumber("--frames", *p.frames, "a whole number of frames", std::int64_t{1},
                    std::numeric_limits<std::int64_t>::max(), n, error))
      return false;
    o.frames = n;
  }
  if (p.seconds) {
    double s = 0;
    if (!readSeconds(*p.seconds, s, error)) return false;
    o.seconds = s;
  }
  if (p.quest) {
    int q = 0;
    if (!readNumber("--quest", *p.quest, "a quest number", 0, std::numeric_limits<int>::max(), q, error)) return false;
    o.quest = q;
  }
  if (p.seed) {
    std::uint32_t seed = 0;
    if (!readNumber("--seed", *p.seed, "a whole number", std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max(),
                    seed, error))
      return false;
    o.seed = seed;
  }
  return true;
}

// "--name=" with nothing after the '=': CLI11 would take the option as given no value and go
// on to read the next argument as something else.
bool emptyAfterEquals(const std::vector<std::string>& args, std::string& error) {
  for (const std::string& a : args) {
    if (a.size() > 3 && a.rfind("--", 0) == 0 && a.back() == '=' && a.find('=') == a.size() - 1) {
      error = a.substr(0, a.size() - 1) + " needs a value";
      return true;
    }
  }
  return false;
}

std::unique_ptr<CLI::App> commandLine(Parsed& p) {
  auto app = std::make_unique<CLI::App>(kDescription, "game");
  GameOptions& o = p.options;
  app->add_option("game", p.games, "story or rpg")->type_name("story|rpg");
  const CLI::Validator notEmpty(
      [](std::string& v) { return v.empty() ? std::string("needs a value") : std::string(); }, "", "");
  app->add_option("--scene", o.startScene, "start from this scene")->type_name("NAME")->check(notEmpty);
  app->add_option("--quest", p.quest, "story game: store N as the quest to play (\"Quest\")")->type_name("N");
  app->add_option("--frames", p.frames, "stop after N frames (default 600 when no --seconds)")->type_name("N");
  app->add_option("--seconds", p.seconds, "stop after S seconds (60 frames a second); with --frames, the earlier")
      ->type_name("S");
  app->add_option("--input", o.inputFile, "play the scripted input in FILE")->type_name("FILE")->check(notEmpty);
  app->add_option("--prefs", o.prefsFile,
                  "the preference file (default $XDG_DATA_HOME/TessalyGame/prefs.json or "
                  "~/.local/share/TessalyGame/prefs.json)")
      ->type_name("FILE")
      ->check(notEmpty);
  app->add_option("--seed", p.seed, "seed the random numbers (default: a fixed seed)")->type_name("N");
  app->add_option("--scenes", o.scenesDir,
                  "the folder of scene files (default: share/TessalyGame/scenes beside an installed game, "
                  "else the source tree's scenes/)")
      ->type_name("DIR")
      ->check(notEmpty);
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
                "quest of --quest in the level world; the role-playing road from the title (with --scene "
                "ArenaDemo the arena fight)");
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
  app->add_option("--window-shot", o.windowShotFile,
                  "with --window: write the window's last frame to FILE (PNG); the window then steps 1/60 s a "
                  "frame, so that it draws the frame --shot would")
      ->type_name("FILE.png")
      ->check(notEmpty)
      ->needs(window);
  return app;
}

}  // namespace

std::string GameOptions::scene() const {
  if (!startScene.empty()) return startScene;
  if (mode == GameMode::Rpg) return "Title";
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
    // With --frames 100 --seconds 1 the two limits are 100 and 60, and the run gets 60.
    limit = std::min(limit, bySeconds);
  }
  return limit;
}

bool parseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  // --help anywhere wins over whatever else is wrong with the line.
  if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) !=
      args.end()) {
    out = GameOptions{};
    out.scenesDir = defaultSceneFolder().string();
    out.help = true;
    return true;
  }
  if (emptyAfterEquals(args, error)) return false;
  Parsed p;
  p.options.scenesDir = defaultSceneFolder().string();
  auto app = commandLine(p);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app->parse(reversed);
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 says "--frames: At Most 1 required but received 2" or "--frames: 1 required N missing".
    const std::string what = e.what();
    const std::string option = what.substr(0, what.find(':'));
    error = option + (what.find("At Most") != std::string::npos ? " is given more than once" : " needs a value");
    return false;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  if (!readNumbers(p, error)) return false;
  GameOptions& o = p.options;
  if (p.games.empty()) {
    error = "choose a game: story or rpg";
    return false;
  }
  for (const std::string& game : p.games) {
    if (game != "story" && game != "rpg") {
      error = "unknown game " + quoted(game) + ": choose story or rpg";
      return false;
    }
  }
  if (p.games.size() > 1) {
    error = "choose one game: story or rpg";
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
