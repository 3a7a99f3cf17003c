#pragma once
// An endless flat ground at its object's height, facing up. It is always static: a rigid
// body above it does not carry it.
#include "platform/physics/Collider.h"

namespace engine {

class GroundCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "GroundCollider";
  ColliderShape shape() const override;
};

}  // namespace engine
