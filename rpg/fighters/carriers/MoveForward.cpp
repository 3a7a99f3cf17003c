/*
 * Moves its object at a constant rate and schedules its removal at start, `duration` later.
 */
#include "rpg/fighters/carriers/MoveForward.h"

#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void MoveForward::Fields(FieldVisitor& v) {
  v.field("Speed", Speed);
  v.field("relativeDirection", relativeDirection);
  v.field("duration", duration);
}

void MoveForward::Start() { world().destroy(gameObject(), duration); }

void MoveForward::Update() {
  Transform& t = transform();
  // The rotation turns relativeDirection from the object's frame into the world's, so (0, 0, 1)
  // flies along its own forward; a longer vector flies faster.
  t.setPosition(t.position() + t.rotation() * relativeDirection * Speed * world().time().deltaTime());
}

}  // namespace rpg
