#include "story/player/movement/PlayerInputControllerC.h"

#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "story/player/anim/StateMachineAnimation.h"
#include "story/player/movement/JoystickEvent.h"

using namespace engine;

namespace story {

void PlayerInputControllerC::Fields(FieldVisitor& v) {
  MovementCore::Fields(v);
  v.field("alwJump", alwJump);
  v.field("joystickevent", joystickevent);
}

void PlayerInputControllerC::Start() {
  MovementCore::Start();
  joystickevent = Ref<JoystickEvent>(world().findObjectOfType<JoystickEvent>());
}

void PlayerInputControllerC::stopRun() {
  auto* animation = getComponent<StateMachineAnimation>();
  if (Animator* animator = animation ? animation->boundAnimator() : nullptr) animator->setBool("run", false);
}

void PlayerInputControllerC::beforeFrame() {
  if (alwJump) stopRun();
}

void PlayerInputControllerC::notSprinting() {
  Input& input = world().input();
  if (!input.getButtonDown("jump")) return;
  if (motor) motor->inputJump = input.getButton("jump");
  if (auto* machine = mainModel ? mainModel->getComponent<Animator>() : nullptr) machine->crossFade("jumping", kJumpFade);
  // Clears the run at once instead of leaving it to the next beforeFrame. This goes through the
  // animator bound to the state-machine animation, while the cross-fade above uses the main
  // model's own.
  stopRun();
  if (JoystickEvent* joystick = joystickevent.get()) joystick->isJumping = true;
  alwJump = true;
  startRoutine(Offjumping());
}

Routine PlayerInputControllerC::Offjumping() {
  // With presses at 0 s and 2 s, the first routine clears the flags at 3 s, and the second finds
  // them already cleared at 5 s.
  co_await WaitSeconds{kJumpSeconds};
  alwJump = false;
  if (JoystickEvent* joystick = joystickevent.get()) joystick->isJumping = false;
}

}  // namespace story
