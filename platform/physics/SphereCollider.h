#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  Vec3 center{0, 0, 0};  // in the object's space
  float radius = 0.5f;   // scaled by the object's largest scale

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
