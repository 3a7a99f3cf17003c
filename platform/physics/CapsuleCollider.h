#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  enum class Direction { X, Y, Z };

  // In the object's space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, along `direction`; at least 2 * radius.
  float height() const { return height_; }
  void setHeight(float height);
  Direction direction() const { return direction_; }
  void setDirection(Direction direction);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2;
  Direction direction_ = Direction::Y;
};

}  // namespace engine
