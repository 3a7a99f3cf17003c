#include "platform/packages/Joystick.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

namespace engine {

void Joystick::Fields(FieldVisitor& v) {
  v.field("joystickName", joystickName);
  v.field("speed", speed);
  v.field("target", target);
}

void Joystick::OnDisable() {
  // A hidden stick lets go without an event: whoever hid it tidies up.
  axis_ = {0, 0};
  moving_ = false;
}

void Joystick::Update() {
  GameObject* t = target.get();
  const float dt = world().time().deltaTime();
  // Paused: nothing moves (a zero move would also clear the controller's grounded flag).
  if (!t || !moving_ || dt <= 0) return;
  Transform& tr = t->transform();
  if (axis_.x != 0) tr.rotate(math::kUp, axis_.x * speed.x * dt, Space::World);
  if (axis_.y == 0) return;
  const Vec3 step = tr.forward() * (axis_.y * speed.y * dt);
  if (auto* cc = t->getComponent<CharacterController>())
    cc->move(step);
  else
    tr.translate(step, Space::World);
}

}  // namespace engine
