#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.field("center", center_);
  v.field("radius", radius_);
}

}  // namespace engine
