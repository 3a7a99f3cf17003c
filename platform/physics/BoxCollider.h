#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  // In the object's space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  // Before the object's scale.
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
