#pragma once
// An on-screen joystick. Its deflection comes from the input side through Joysticks (by
// `joystickName`); while it is shown it sends the move events (see Joysticks).
//
// With a `target`, the stick also drives it: the x axis turns the target about the
// vertical at speed.x degrees per second, the y axis moves it along its facing at speed.y
// units per second (through its character controller, so it collides). Game code changes
// `speed` to slow or hold the stick's drive; a speed of (0, 0) holds it still. The drive runs
// after the game's frame code and before the character motor (execution order 90), so a
// motor's move stays the last of the frame and its grounded test is what game code reads.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class Joystick : public Component {
 public:
  static constexpr const char* kTypeName = "Joystick";
  static constexpr int kOrder = 90;
  static void Describe(TypeBuilder<Joystick>& t) { t.order(kOrder); }
  void Fields(FieldVisitor& v) override;

  std::string joystickName = "Joystick";
  Vec2 speed{1, 1};
  Ref<GameObject> target;

  // This frame's deflection, as the move event carried it.
  Vec2 axis() const { return axis_; }
  bool moving() const { return moving_; }

  void Update() override;
  void OnDisable() override;

 private:
  friend class Joysticks;
  Vec2 axis_{0, 0};
  bool moving_ = false;
};

}  // namespace engine
