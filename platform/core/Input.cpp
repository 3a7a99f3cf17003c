/*
 * Turns input fed at any time into a state that holds still for a frame. The setters write live
 * sets; beginFrame moves the last snapshot to the previous one, lets the sources feed, then takes
 * a new snapshot. Key and mouse button queries read just the snapshots, so a key pressed and
 * released between two beginFrame calls is never seen. Directly set axis values and the mouse
 * position skip the snapshot and show at once.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

Input::Input() {
  // The keyboard axes of the default input set-up: sensitivity and gravity 3, snap on.
  setAxisSetup("Horizontal", {"a", "d", "left", "right"});
  // Key order is negative, positive, then the alternates: s and down pull toward -1, w and up
  // toward +1.
  setAxisSetup("Vertical", {"s", "w", "down", "up"});
  buttonKeys_["Fire1"] = {"left ctrl"};
  buttonMouse_["Fire1"] = 0;
  buttonKeys_["Fire2"] = {"left alt"};
  buttonMouse_["Fire2"] = 1;
  buttonKeys_["Fire3"] = {"left shift"};
  buttonMouse_["Fire3"] = 2;
  buttonKeys_["Jump"] = {"space"};
  buttonKeys_["Submit"] = {"return", "enter"};
  buttonKeys_["Cancel"] = {"escape"};
}

// On success setup points into axes_, whose map nodes stay put when others are added; on failure
// it is left untouched.
bool Input::keyboardAxis(std::string_view name, const AxisSetup*& setup) const {
  auto it = axes_.find(name);
  if (it == axes_.end()) return false;
  setup = &it->second;
  return true;
}

float Input::getAxis(std::string_view name) const {
  // A direct value wins only while it isn't 0; setting it to 0 hands the axis back to the keyboard
  // ramp.
  if (auto d = axisDirect_.find(name); d != axisDirect_.end() && d->second != 0) return d->second;
  if (auto v = axisValue_.find(name); v != axisValue_.end()) return v->second;
  return 0;
}

// Gives only the direction, without ramp: a direct value of 0.2 reads as 1. Opposite keys cancel
// to 0.
float Input::getAxisRaw(std::string_view name) const {
  if (auto d = axisDirect_.find(name); d != axisDirect_.end() && d->second != 0)
    return d->second > 0 ? 1.0f : -1.0f;
  const AxisSetup* s = nullptr;
  if (!keyboardAxis(name, s)) return 0;
  float raw = 0;
  // A key and its alternate count once, so d and right together still give 1.
  if (getKey(s->positiveKey) || (!s->altPositiveKey.empty() && getKey(s->altPositiveKey))) raw += 1;
  if (getKey(s->negativeKey) || (!s->altNegativeKey.empty() && getKey(s->altNegativeKey))) raw -= 1;
  return raw;
}

bool Input::getButton(std::string_view name) const {
  if (frameButtons_.count(name)) return true;
  if (auto k = buttonKeys_.find(name); k != buttonKeys_.end())
    for (auto& key : k->second)
      if (getKey(key)) return true;
  if (auto m = buttonMouse_.find(name); m != buttonMouse_.end() && getMouseButton(m->second)) return true;
  // An axis read as a button: held while off centre.
  if (auto d = axisDirect_.find(name); d != axisDirect_.end() && d->second != 0) return true;
  const AxisSetup* s = nullptr;
  return keyboardAxis(name, s) && getAxisRaw(name) != 0;
}

// Each key has its own edge: pressing enter while return is held reports Submit down again.
bool Input::getButtonDown(std::string_view name) const {
  bool before = prevButtons_.count(name) > 0;
  bool now = frameButtons_.count(name) > 0;
  if (now && !before) return true;
  if (auto k = buttonKeys_.find(name); k != buttonKeys_.end())
    for (auto& key : k->second)
      if (getKeyDown(key)) return true;
  if (auto m = buttonMouse_.find(name); m != buttonMouse_.end() && getMouseButtonDown(m->second)) return true;
  const AxisSetup* s = nullptr;
  // Axis keys give a down edge too, but a directly set axis value doesn't.
  if (keyboardAxis(name, s))
    for (const std::string* key : {&s->negativeKey, &s->positiveKey, &s->altNegativeKey, &s->altPositiveKey})
      if (!key->empty() && getKeyDown(*key)) return true;
  return false;
}

bool Input::getButtonUp(std::string_view name) const {
  bool before = prevButtons_.count(name) > 0;
  bool now = frameButtons_.count(name) > 0;
  if (before && !now) return true;
  if (auto k = buttonKeys_.find(name); k != buttonKeys_.end())
    for (auto& key : k->second)
      if (getKeyUp(key)) return true;
  if (auto m = buttonMouse_.find(name); m != buttonMouse_.end() && getMouseButtonUp(m->second)) return true;
  return false;
}

bool Input::getKey(std::string_view key) const { return frameKeys_.count(key) > 0; }
// Compares two snapshots, so the answer stays true for the whole frame of the press, however often
// it is asked.
bool Input::getKeyDown(std::string_view key) const { return frameKeys_.count(key) && !prevKeys_.count(key); }
bool Input::getKeyUp(std::string_view key) const { return !frameKeys_.count(key) && prevKeys_.count(key); }

bool Input::getMouseButton(int b) const { return b >= 0 && b < 3 && frameMouseButtons_[b]; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < 3 && frameMouseButtons_[b] && !prevMouseButtons_[b]; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < 3 && !frameMouseButtons_[b] && prevMouseButtons_[b]; }

void Input::setKey(std::string_view key, bool down) {
  // Repeating a press or releasing a key that isn't held changes nothing.
  if (down)
    keys_.emplace(key);
  else if (auto it = keys_.find(key); it != keys_.end())
    keys_.erase(it);
}

void Input::setButton(std::string_view name, bool down) {
  if (down)
    buttons_.emplace(name);
  else if (auto it = buttons_.find(name); it != buttons_.end())
    buttons_.erase(it);
}

void Input::setAxis(std::string_view name, float value) {
  // Must come before the clamp, which would let NaN through.
  if (!std::isfinite(value)) value = 0;
  // Mouse axes are deltas; every other axis stays within -1..1.
  if (name.rfind("Mouse", 0) != 0) value = std::clamp(value, -1.0f, 1.0f);
  auto it = axisDirect_.find(name);
  if (it == axisDirect_.end())
    axisDirect_.emplace(std::string(name), value);
  else
    it->second = value;
}

void Input::setMouseButton(int button, bool down) {
  if (button >= 0 && button < 3) mouseButtons_[button] = down;
}

// The order matters: the previous state is saved before the snapshot is overwritten, sources feed
// before it is taken, and the axes ramp last because getAxisRaw reads the new keys.
void Input::beginFrame(std::int64_t frame, double unscaledTime, float dt) {
  prevKeys_ = frameKeys_;
  prevButtons_ = frameButtons_;
  std::copy(std::begin(frameMouseButtons_), std::end(frameMouseButtons_), std::begin(prevMouseButtons_));
  // Mouse motion lasts one frame unless a source sets it again.
  for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"})
    if (auto it = axisDirect_.find(axis); it != axisDirect_.end()) it->second = 0;
  for (auto& s : sources_) s->feed(*this, frame, unscaledTime);
  frameKeys_ = keys_;
  frameButtons_ = buttons_;
  frameText_ = std::move(typedText_);
  // A moved-from string has unspecified content, so it is cleared before more text is appended.
  typedText_.clear();
  std::copy(std::begin(mouseButtons_), std::end(mouseButtons_), std::begin(frameMouseButtons_));
  for (auto& [name, setup] : axes_) {
    float raw = getAxisRaw(name);
    float& v = axisValue_[name];
    if (raw != 0) {
      // Reversing starts from the centre: with v 0.6, raw -1, sensitivity 3 and dt 0.02, v drops
      // to 0 and then moves to -0.06.
      if (setup.snap && v != 0 && (raw > 0) != (v > 0)) v = 0;
      v = std::clamp(v + raw * setup.sensitivity * dt, -1.0f, 1.0f);
    } else if (setup.snap) {
      v = 0;
    } else {
      // The max and min stop the fall at 0: 0.02 less a step of 0.06 gives 0, not -0.04.
      v = v > 0 ? std::max(0.0f, v - setup.gravity * dt) : std::min(0.0f, v + setup.gravity * dt);
    }
  }
}

}  // namespace engine
