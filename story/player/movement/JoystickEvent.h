#pragma once
// The move joystick's effect on the player model's run: on the object carrying the model's
// state machine, it hears the on-screen sticks' move and move-end events exactly while it is
// enabled. A move of "Move_Turn_Joystick" off the horizontal line starts the run ("run" on,
// "fastRun" off) and sets the touch joystick's speed: (50, 5) for a small vertical
// deflection (below 0.5), (70, 10) from 0.5 on. Its release stops the run, also during a
// jump; while a jump is under way (`isJumping`, set by the player's jump) moves change
// nothing. The horizontal axis is not read.
//
// The touch joystick is the scene's setting; when none is set, the first shown joystick
// named "Move_Turn_Joystick" is taken when it is first needed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Joystick;
struct JoystickMove;
}  // namespace engine

namespace story {

class JoystickEvent : public engine::Component {
 public:
  static constexpr const char* kTypeName = "JoystickEvent";
  static constexpr const char* kMoveJoystick = "Move_Turn_Joystick";
  static constexpr float kFastFrom = 0.5f;  // |vertical| from here on gives the fast speed
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void On_JoystickMove(const engine::JoystickMove& move);
  void On_JoystickMoveEnd(const engine::JoystickMove& move);

  bool isJumping = false;
  engine::Ref<engine::Joystick> touchJoystick;  // whose speed the moves set

 private:
  void setRun(bool run);
  void setSpeed(float x, float y);
};

}  // namespace story
