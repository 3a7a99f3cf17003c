#pragma once
// A projectile's flight in both games: straight on along its own rotated direction, for
// `duration` seconds, then it goes.
#include "platform/core/Component.h"

namespace common {

class MoveForwardCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MoveForwardCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  float Speed = 20;                         // units per second
  engine::Vec3 relativeDirection{0, 0, 1};  // in the object's own frame
  float duration = 1;                       // seconds of life

 protected:
  MoveForwardCore() = default;
};

}  // namespace common
