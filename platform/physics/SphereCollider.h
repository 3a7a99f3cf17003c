#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  // In the object's space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  // Scaled by the object's largest scale.
  float radius() const { return radius_; }
  void setRadius(float radius);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace engine
