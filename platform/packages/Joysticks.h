#pragma once
// The on-screen joysticks' event hub. The input side (scripted input, the autoplayer, a
// touch layer) sets each stick's deflection by the joystick's name; every frame, before
// the frame calls, each shown `Joystick` with that name sends a move event while it is
// off centre and one move-end event when it comes back.
//
// Subscribers are components: they pass callbacks and themselves, and a subscriber whose
// component has been destroyed is dropped without a call. Subscribe in OnEnable and
// unsubscribe in OnDisable to hear the sticks exactly while enabled.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace engine {

struct JoystickMove {
  std::string joystickName;
  Vec2 joystickAxis{0, 0};  // x right, y up; each -1..1, within the unit circle
};

class Joysticks : public WorldSystem {
 public:
  explicit Joysticks(World& world) : world_(world) {}
  static Joysticks& of(World& world) { return world.system<Joysticks>(); }

  // Input side. Held until set again; the pair is kept within the unit circle and a
  // non-finite value reads as 0.
  void setAxes(std::string_view joystick, float x, float y);
  void release(std::string_view joystick) { setAxes(joystick, 0, 0); }
  Vec2 axes(std::string_view joystick) const;

  using Handler = std::function<void(const JoystickMove&)>;
  // One subscription per component: subscribing again replaces its callbacks. Either
  // callback may be empty.
  void subscribe(Component& owner, Handler onMove, Handler onMoveEnd);
  void unsubscribe(const Component& owner);
  std::size_t subscriberCount() const;

  void beforeUpdate() override;

 private:
  struct Subscriber {
    Ref<Component> owner;
    Handler onMove, onMoveEnd;
  };
  void send(const JoystickMove& move, bool end);

  World& world_;
  std::map<std::string, Vec2, std::less<>> axes_;
  std::vector<Subscriber> subscribers_;
  int sending_ = 0;  // nesting of send(): removals wait until it is 0
};

}  // namespace engine
