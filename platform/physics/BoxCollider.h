#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  Vec3 center{0, 0, 0};  // in the object's space
  Vec3 size{1, 1, 1};    // before the object's scale

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
