#pragma once
// Input: named axes and buttons, keys, pointer. Everything is fed by input sources
// (scripted input, the autoplayer, a test), never read from a device here.
//
// Keys are named in lower case: "a".."z", "0".."9", "space", "return", "enter" (keypad),
// "escape", "left shift", "left ctrl", "left alt", "up", "down", "left", "right",
// "[+]" and "[-]" (keypad plus and minus), "tab", "backspace".
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Input;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once a frame, before anything reads input, to set this frame's state.
  virtual void feed(Input& input, std::int64_t frame, double unscaledTime) = 0;
};

enum class CursorLock { None, Locked, Confined };

// A keyboard-style axis: keys push it toward -1 or +1 at `sensitivity` per second. With
// snap (the default) it jumps to 0 when the keys are released or the direction reverses;
// without, it falls back at `gravity` per second.
struct AxisSetup {
  std::string negativeKey, positiveKey, altNegativeKey, altPositiveKey;
  float gravity = 3.0f;
  float sensitivity = 3.0f;
  bool snap = true;
};

class Input {
 public:
  Input();

  // Queries.
  float getAxis(std::string_view name) const;
  float getAxisRaw(std::string_view name) const;
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;
  bool getKey(std::string_view key) const;
  bool getKeyDown(std::string_view key) const;
  bool getKeyUp(std::string_view key) const;
  // The text typed this frame (for text fields).
  const std::string& inputString() const { return frameText_; }
  // Pixels from the bottom left of the screen.
  Vec2 mousePosition() const { return mouse_; }
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;

  CursorLock cursorLock() const { return cursorLock_; }
  void setCursorLock(CursorLock lock) { cursorLock_ = lock; }

  // Feeding. Held state stays until changed; axis values set directly (mouse, joystick,
  // scripted axes) hold until set again, except the mouse axes, which last one frame.
  void setKey(std::string_view key, bool down);
  void setButton(std::string_view name, bool down);
  void setAxis(std::string_view name, float value);
  void setMousePosition(Vec2 p) { mouse_ = p; }
  void setMouseButton(int button, bool down);
  // Text typed by the player ('\b' deletes a character); it reaches inputString() at the
  // next frame.
  void typeText(std::string_view text) { typedText_ += text; }

  void setAxisSetup(std::string name, AxisSetup setup) { axes_[std::move(name)] = std::move(setup); }
  void addSource(std::unique_ptr<InputSource> source) { sources_.push_back(std::move(source)); }

  // Called by the world at the start of each frame.
  void beginFrame(std::int64_t frame, double unscaledTime, float unscaledDt);

 private:
  bool keyboardAxis(std::string_view name, const AxisSetup*& setup) const;
  std::map<std::string, AxisSetup, std::less<>> axes_;
  std::map<std::string, float, std::less<>> axisValue_;   // ramped keyboard axes
  std::map<std::string, float, std::less<>> axisDirect_;  // set by sources
  // Live state, the state the previous frame saw (for down and up edges), and this frame's.
  std::set<std::string, std::less<>> keys_, prevKeys_, frameKeys_;
  std::set<std::string, std::less<>> buttons_, prevButtons_, frameButtons_;
  // Buttons that also read keys or mouse buttons ("Fire1" is the left mouse button or left ctrl).
  std::map<std::string, std::vector<std::string>, std::less<>> buttonKeys_;
  std::map<std::string, int, std::less<>> buttonMouse_;
  bool mouseButtons_[3] = {}, prevMouseButtons_[3] = {}, frameMouseButtons_[3] = {};
  std::string typedText_, frameText_;
  Vec2 mouse_{0, 0};
  CursorLock cursorLock_ = CursorLock::None;
  std::vector<std::unique_ptr<InputSource>> sources_;
};

}  // namespace engine
