/*
 * Turns its object about its own axes at a steady rate.
 */
#include "rpg/fighters/props/RotateObject.h"

#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void RotateObject::Fields(FieldVisitor& v) {
  v.field("rotateX", rotateX);
  v.field("rotateY", rotateY);
  v.field("rotateZ", rotateZ);
}

void RotateObject::Update() {
  // Scaled by frame time: rotateY 90 over 0.02 seconds turns 1.8.
  transform().rotate(Vec3{rotateX, rotateY, rotateZ} * world().time().deltaTime(), Space::Self);
}

}  // namespace rpg
