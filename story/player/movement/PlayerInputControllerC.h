#pragma once
// The story player's walking, sprint, stamina and dodge rolls: the shared movement on the
// character motor, with the story jump. A press of "jump" while not sprinting (a sprint that
// starts in the same frame does not stop it) jumps the motor, cross-fades the model's state
// machine to "jumping" and holds the run off for 3 seconds: `alwJump` forces the run bool of
// the player's state-machine animation off every frame, even while frozen or paused, and the
// joystick handler's `isJumping` keeps the move stick from starting it again. Each press
// starts its own 3 seconds and the first to end clears both flags.
//
// The model that shows the jump is the one taken when the controller starts: a later model
// switch of the rig does not change it.
#include "common/movement/MovementCore.h"

namespace story {

class JoystickEvent;

class PlayerInputControllerC : public common::MovementCore {
 public:
  static constexpr const char* kTypeName = "PlayerInputControllerC";
  static constexpr float kJumpSeconds = 3;
  static constexpr float kJumpFade = 0.3f;  // normalised cross-fade into "jumping"
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  bool alwJump = false;
  engine::Ref<JoystickEvent> joystickevent;  // the scene's, found when it starts

 protected:
  void beforeFrame() override;
  void notSprinting() override;

 private:
  engine::Routine Offjumping();
  void stopRun();
};

}  // namespace story
