#pragma once
// Spins its object about its own axes (pickups, decorations).
#include "platform/core/Component.h"

namespace rpg {

class RotateObject : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RotateObject";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  float rotateX = 0, rotateY = 5, rotateZ = 0;  // degrees per second
};

}  // namespace rpg
