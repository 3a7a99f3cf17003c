#pragma once
// The game executable's command line (read with CLI11, so `--name=value` works too):
//   game story|rpg [--scene NAME] [--quest N] [--frames N] [--seconds S] [--input FILE]
//                  [--prefs FILE] [--seed N] [--scenes DIR] [--ad NAME=VALUE ...] [--autoplay [--stand-still]]
//                  [--window [--window-shot FILE.png] | --shot FILE.png] [--help]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class GameMode { Story, Rpg };

struct GameOptions {
  static constexpr std::int64_t kDefaultFrames = 600;
  // The autoplayer stops the run itself; this only bounds a plan that never ends.
  static constexpr std::int64_t kAutoplayFrames = 60 * 60 * 60;
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  GameMode mode = GameMode::Story;
  std::string startScene;                // empty: the mode's first scene
  std::optional<int> quest;              // story game: written to "Quest" before the start
  std::optional<std::int64_t> frames;    // limits; with neither, kDefaultFrames
  std::optional<double> seconds;
  std::string inputFile;                 // scripted input; empty: none
  std::string prefsFile;                 // empty: the default preference file
  std::optional<std::uint32_t> seed;     // empty: the engine's fixed default seed
  std::string scenesDir;                 // the scene folder
  std::vector<std::string> adSettings;   // "NAME=VALUE" settings of the simulated ad networks
  bool autoplay = false;
  bool standStill = false;               // the story autoplayer first lets the player fall
  bool window = false;                   // play in a window at real time
  std::string shotFile;                  // draw the last frame offscreen to this PNG; empty: none
  // With the window: its last frame to this PNG, and steps of kFrameSeconds instead of real
  // time, so that it is the frame a shot of as many frames draws. Empty: none.
  std::string windowShotFile;
  bool help = false;

  // Unless --scene: "MainMenu" for the story game ("MainScene" when one quest is autoplayed),
  // "Title" for the role-playing game ("ArenaDemo" when autoplayed).
  std::string scene() const;
  // Frames to run: the lower of the two limits (seconds at 60 frames a second); without
  // either, kDefaultFrames, or kAutoplayFrames for the autoplayer.
  std::int64_t frameLimit() const;
  // Whether a limit was given (a window without one runs until it is closed).
  bool limited() const { return frames || seconds; }
};

// Reads the arguments after the program name. False, with a one-line reason, when they do
// not make a valid command line; --help anywhere makes any command line valid.
bool parseOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error);

std::string usage();

}  // namespace game
