#pragma once
// Live input: what a player does on a device, fed to the engine's Input under the same names
// the scripted input uses (keys, buttons, axes, pointer, mouse buttons, typed text). The
// window hands its events here as they come; the next frame's feed applies them in order.
//
// Pointers (the mouse, or a finger on a touch screen, which acts as the left mouse button)
// are in reference-screen pixels from the bottom left. A press that lands on a shown
// on-screen joystick (a Joystick with a RectTransform) takes hold of that stick instead of
// pressing the mouse button: dragging deflects it by the pointer's distance from the stick's
// centre over its radius, and letting go recentres it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace engine {

class World;

class LiveInput : public InputSource {
 public:
  explicit LiveInput(World& world) : world_(world) {}

  void key(std::string_view name, bool down);
  void button(std::string_view name, bool down);
  void axis(std::string_view name, float value);
  void pointerMoved(Vec2 screen);
  void pointerButton(int button, bool down);
  // Mouse movement this frame, added up into the "Mouse X" and "Mouse Y" axes.
  void mouseMoved(Vec2 delta);
  void text(std::string_view typed);

  void feed(Input& input, std::int64_t frame, double unscaledTime) override;

  // The on-screen joystick the pointer holds; empty when none.
  const std::string& heldJoystick() const { return stick_; }

 private:
  enum class Kind { Key, Button, Axis, Pointer, PointerButton, Text };
  struct Event {
    Kind kind;
    std::string name;
    Vec2 value{0, 0};
    int button = 0;
    bool down = false;
  };
  void apply(Input& input, const Event& e);
  // The joystick under a point and its centre and radius; false when none.
  bool stickAt(Vec2 point, std::string& name, Vec2& centre, float& radius) const;
  void dragStick(Vec2 point);

  World& world_;
  std::vector<Event> events_;
  Vec2 mouseDelta_{0, 0};
  Vec2 pointer_{0, 0};
  std::string stick_;
  Vec2 stickCentre_{0, 0};
  float stickRadius_ = 1;
};

}  // namespace engine
