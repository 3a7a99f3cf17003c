#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.field("center", center_);
  v.field("size", size_);
}

}  // namespace engine
