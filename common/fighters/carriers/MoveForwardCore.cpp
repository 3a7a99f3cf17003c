#include "common/fighters/carriers/MoveForwardCore.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void MoveForwardCore::Fields(FieldVisitor& v) {
  v.field("Speed", Speed);
  v.field("relativeDirection", relativeDirection);
  v.field("duration", duration);
}

void MoveForwardCore::Start() { world().destroy(gameObject(), duration); }

void MoveForwardCore::Update() {
  Transform& t = transform();
  // Scaled by frame time: at Speed 20 a 0.02 s frame moves 0.4 units.
  t.setPosition(t.position() + t.rotation() * relativeDirection * Speed * world().time().deltaTime());
}

}  // namespace common
