#pragma once
// A projectile's flight: straight on along its own rotated direction, for a while.
#include "platform/core/Component.h"

namespace rpg {

class MoveForward : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MoveForward";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  float Speed = 20;                            // units per second
  engine::Vec3 relativeDirection{0, 0, 1};     // in the object's own frame
  float duration = 1;                          // seconds of life
};

}  // namespace rpg
