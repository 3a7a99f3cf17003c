#include "platform/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(Direction direction) {
  direction_ = direction;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = static_cast<int>(direction_);
  return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.field("center", center_);
  v.field("radius", radius_);
  v.field("height", height_);
  v.field("direction", direction_, 3);
}

}  // namespace engine
