/*
 * Copies the capsule's fields unchanged into a shape. The axis travels as its enum number (X 0, Y
 * 1, Z 2), so the order of Direction matters.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = static_cast<int>(direction);
  return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.field("center", center);
  v.field("radius", radius);
  v.field("height", height);
  v.field("direction", direction, 3);
}

}  // namespace engine
