#include "common/props/UpDownObjectCore.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void UpDownObjectCore::Fields(FieldVisitor& v) {
  v.field("moveX", moveX);
  v.field("moveY", moveY);
  v.field("moveZ", moveZ);
  v.field("wait", wait);
  v.field("duration", duration);
}

void UpDownObjectCore::Update() {
  const float dt = world().time().deltaTime();
  transform().translate(Vec3{moveX, moveY, moveZ} * dt, Space::Self);
  if (wait < duration) {
    wait += dt;
  } else {
    // The step above already used the old direction; the reversed one applies from the next frame.
    moveX = -moveX;
    moveY = -moveY;
    moveZ = -moveZ;
    wait = 0;
  }
}

}  // namespace common
