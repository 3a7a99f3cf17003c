/*
 * Copies the box's center and size unchanged into a shape; the base collider's fields are visited
 * first.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.field("center", center);
  v.field("size", size);
}

}  // namespace engine
