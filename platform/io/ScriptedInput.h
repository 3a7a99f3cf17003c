#pragma once
// Scripted input: a text file of input commands keyed by frame, fed to engine::Input.
//
// One command a line; `#` starts a comment; blank lines are ignored. Every command starts
// with `at FRAME` (the world's frame count, 0 or more); commands of one frame run in file
// order, and a command whose frame has passed runs at the next frame fed.
//
//   at 30 press Fire1              hold the named button ...
//   at 32 release Fire1            ... and let it go
//   at 40 key down c               hold a key (names as in Input.h, case does not matter;
//   at 41 key up c                 the name is the rest of the line: "key down left shift")
//   at 50 axis Horizontal 1        set an axis to a value; it holds until set again
//   at 60 pointer 640 360          move the pointer (pixels from the bottom left)
//   at 61 click 640 360            move the pointer and press the left mouse button; it is
//                                  released at the next frame
//   at 62 mouse down 1             hold a mouse button (0 left, 1 right, 2 middle) ...
//   at 63 mouse up 1               ... and let it go
//   at 70 joystick Move_Turn_Joystick 0 1
//                                  hand axes (x, y) to the named on-screen joystick
//   at 80 type Richea Moon         type text into the text field that has the keyboard
//                                  (words joined by single spaces)
//   at 90 quit                     ask the game to stop
//
// A line that does not read as a command is reported on the console with the script's
// name and line number and skipped; the rest of the script runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace engine {

class Console;

class ScriptedInput : public InputSource {
 public:
  // Where joystick commands go (the on-screen joystick package takes them).
  using JoystickHandler = std::function<void(std::string_view joystick, Vec2 axes)>;
  using QuitHandler = std::function<void()>;

  // `sourceName` names the script in console lines (the file name).
  ScriptedInput(std::string_view text, std::string sourceName, Console& console);
  // A file that cannot be read is reported on the console and gives an empty script.
  static std::unique_ptr<ScriptedInput> fromFile(const std::filesystem::path& file, Console& console);

  void setJoystickHandler(JoystickHandler handler) { joystick_ = std::move(handler); }
  void setQuitHandler(QuitHandler handler) { quit_ = std::move(handler); }

  void feed(Input& input, std::int64_t frame, double unscaledTime) override;

  bool quitRequested() const { return quitRequested_; }
  // Every command has run (and a click's release has been fed).
  bool finished() const { return next_ == commands_.size() && clickFrame_ < 0; }
  std::size_t commandCount() const { return commands_.size(); }

 private:
  enum class Op { Press, Release, KeyDown, KeyUp, Axis, Pointer, Click, MouseDown, MouseUp, Joystick, Type, Quit };
  struct Command {
    std::int64_t frame = 0;
    Op op = Op::Quit;
    std::string name;  // button, key, axis or joystick; the text to type
    float x = 0, y = 0;
    int button = 0;
  };

  // Reads one line (comment already removed); false with the reason when it does not parse.
  static bool parse(std::string_view line, Command& out, std::string& why);
  void run(Input& input, const Command& c, std::int64_t frame);

  std::string sourceName_;
  Console& console_;
  std::vector<Command> commands_;  // by frame, file order within a frame
  std::size_t next_ = 0;
  std::int64_t clickFrame_ = -1;  // frame of a click whose release is due
  bool quitRequested_ = false;
  bool reportedNoJoystick_ = false;
  JoystickHandler joystick_;
  QuitHandler quit_;
};

}  // namespace engine
