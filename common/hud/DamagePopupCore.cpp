/*
 * Runs the popup's short life: one routine schedules the removal, then keeps raising `glide`.
 */
#include "common/hud/DamagePopupCore.h"

#include "platform/core/World.h"

using namespace engine;

namespace common {

void DamagePopupCore::Fields(FieldVisitor& v) {
  v.field("targetScreenPosition", targetScreenPosition);
  v.field("damage", damage);
  v.field("fontStyle", fontStyle);
  v.field("duration", duration);
  v.field("glide", glide);
}

void DamagePopupCore::Start() { startRoutine(Rise()); }

Routine DamagePopupCore::Rise() {
  // Scheduled before the loop, which has no exit of its own.
  world().destroy(gameObject(), duration);
  // Ends with the object.
  for (;;) {
    glide += 2;
    co_await WaitSeconds{0.03f};
  }
}

}  // namespace common
