/*
 * Turns on-screen stick events into the model's run state and the touch joystick's speed. OnEnable
 * registers the two handlers with the stick hub under this component, and OnDisable and OnDestroy
 * remove them. The handlers filter by joystick name before they go through setRun and setSpeed.
 */
#include "story/player/movement/JoystickEvent.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"

using namespace engine;

namespace story {

void JoystickEvent::Fields(FieldVisitor& v) {
  v.field("isJumping", isJumping);
  v.field("touchJoystick", touchJoystick);
}

void JoystickEvent::OnEnable() {
  // Both handlers capture this, so the subscription must not outlive the component.
  Joysticks::of(world()).subscribe(
      *this, [this](const JoystickMove& move) { On_JoystickMove(move); },
      [this](const JoystickMove& move) { On_JoystickMoveEnd(move); });
}

// The hub may already be gone when the world closes.
void JoystickEvent::OnDisable() {
  if (auto* hub = world().findSystem<Joysticks>()) hub->unsubscribe(*this);
}

void JoystickEvent::OnDestroy() {
  if (auto* hub = world().findSystem<Joysticks>()) hub->unsubscribe(*this);
}

void JoystickEvent::On_JoystickMove(const JoystickMove& move) {
  if (isJumping || move.joystickName != kMoveJoystick) return;
  // A y of -0.3 gives the slow speed and -0.5 the fast one, as only the size counts. A y of 0
  // matches neither branch, so the run state and speed stay as the last move left them.
  const float y = move.joystickAxis.y;
  if (y != 0 && std::fabs(y) < kFastFrom) {
    setRun(true);
    setSpeed(50, 5);
  } else if (std::fabs(y) >= kFastFrom) {
    setSpeed(70, 10);
    setRun(true);
  }
}

void JoystickEvent::On_JoystickMoveEnd(const JoystickMove& move) {
  if (move.joystickName == kMoveJoystick) setRun(false);
}

// "fastRun" is only ever cleared here: the handlers never start a fast run.
void JoystickEvent::setRun(bool run) {
  auto* machine = getComponent<Animator>();
  if (!machine) return;
  machine->setBool("fastRun", false);
  machine->setBool("run", run);
}

void JoystickEvent::setSpeed(float x, float y) {
  // The stick found is kept in the field, so the search is repeated only while there is no
  // reference. If none is found, the speed is dropped and the run still starts.
  if (!touchJoystick)
    for (Joystick* stick : world().findObjectsOfType<Joystick>())
      if (stick->joystickName == kMoveJoystick) {
        touchJoystick = Ref<Joystick>(*stick);
        break;
      }
  if (Joystick* stick = touchJoystick.get()) stick->speed = Vec2{x, y};
}

}  // namespace story
