#include "platform/render/LiveInput.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LiveInput::key(std::string_view name, bool down) { events_.push_back({Kind::Key, std::string(name), {}, 0, down}); }
void LiveInput::button(std::string_view name, bool down) {
  events_.push_back({Kind::Button, std::string(name), {}, 0, down});
}
void LiveInput::axis(std::string_view name, float value) {
  events_.push_back({Kind::Axis, std::string(name), {value, 0}, 0, false});
}
void LiveInput::pointerMoved(Vec2 screen) { events_.push_back({Kind::Pointer, {}, screen, 0, false}); }
void LiveInput::pointerButton(int button, bool down) {
  events_.push_back({Kind::PointerButton, {}, {}, button, down});
}
void LiveInput::mouseMoved(Vec2 delta) { mouseDelta_ += delta; }
void LiveInput::text(std::string_view typed) { events_.push_back({Kind::Text, std::string(typed), {}, 0, false}); }

// The mouse axes are set on every feed, even to 0; otherwise the last movement would persist after
// the mouse stops.
void LiveInput::feed(Input& input, std::int64_t /*frame*/, double /*unscaledTime*/) {
  for (const Event& e : events_) apply(input, e);
  events_.clear();
  input.setAxis("Mouse X", mouseDelta_.x);
  input.setAxis("Mouse Y", mouseDelta_.y);
  mouseDelta_ = {0, 0};
}

void LiveInput::apply(Input& input, const Event& e) {
  switch (e.kind) {
    case Kind::Key: input.setKey(e.name, e.down); break;
    case Kind::Button: input.setButton(e.name, e.down); break;
    case Kind::Axis: input.setAxis(e.name, e.value.x); break;
    case Kind::Text: input.typeText(e.name); break;
    case Kind::Pointer:
      pointer_ = e.value;
      input.setMousePosition(e.value);
      // The mouse position is updated during a drag too; only the button is withheld.
      if (!stick_.empty()) dragStick(e.value);
      break;
    case Kind::PointerButton: {
      if (e.button == 0 && e.down) {
        std::string name;
        if (stickAt(pointer_, name, stickCentre_, stickRadius_)) {
          stick_ = std::move(name);
          // Deflects at once, so a press off the centre counts without waiting for a move.
          dragStick(pointer_);
          break;
        }
      }
      // The press never reached the mouse button, so its release is swallowed as well.
      if (e.button == 0 && !e.down && !stick_.empty()) {
        Joysticks::of(world_).release(stick_);
        stick_.clear();
        break;
      }
      input.setMouseButton(e.button, e.down);
      break;
    }
  }
}

bool LiveInput::stickAt(Vec2 point, std::string& name, Vec2& centre, float& radius) const {
  // The last one in creation order lies on top.
  const auto sticks = world_.findObjectsOfType<Joystick>();
  for (auto it = sticks.rbegin(); it != sticks.rend(); ++it) {
    const Joystick& j = **it;
    const RectTransform* rt = j.gameObject().getComponent<RectTransform>();
    if (!j.enabled() || !rt || !Canvas::shows(j.gameObject())) continue;
    const Rect r = rt->screenRect();
    if (!r.contains(point)) continue;
    name = j.joystickName;
    centre = {r.x + r.width / 2, r.y + r.height / 2};
    // At least 1, because dragStick divides by it.
    radius = std::max(1.0f, std::min(r.width, r.height) / 2);
    return true;
  }
  return false;
}

// With a radius of 50, a point 25 right of and 50 above the centre gives (0.5, 1). Centre and
// radius are those taken at the press.
void LiveInput::dragStick(Vec2 point) {
  const Vec2 d = (point - stickCentre_) / stickRadius_;
  Joysticks::of(world_).setAxes(stick_, d.x, d.y);
}

}  // namespace engine
