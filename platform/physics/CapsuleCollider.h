#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  enum class Direction { X, Y, Z };

  Vec3 center{0, 0, 0};  // in the object's space
  float radius = 0.5f;
  float height = 2;      // end to end, along `direction`; at least 2 * radius
  Direction direction = Direction::Y;

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
