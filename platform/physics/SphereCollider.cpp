/*
 * Copies the sphere's centre and radius unscaled into a shape, and visits both fields after the
 * base class's own.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.field("center", center);
  v.field("radius", radius);
}

}  // namespace engine
