#include "common/props/RotateObjectCore.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void RotateObjectCore::Fields(FieldVisitor& v) {
  v.field("rotateX", rotateX);
  v.field("rotateY", rotateY);
  v.field("rotateZ", rotateZ);
}

void RotateObjectCore::Update() {
  transform().rotate(Vec3{rotateX, rotateY, rotateZ} * world().time().deltaTime(), Space::Self);
}

}  // namespace common
