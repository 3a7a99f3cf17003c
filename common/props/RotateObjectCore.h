#pragma once
// A prop of both games that spins about its own axes (pickups, decorations) at a steady
// number of degrees per second of game time, so it holds still while the game is paused.
// Each game's component derives from this one and adds nothing.
#include "platform/core/Component.h"

namespace common {

class RotateObjectCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RotateObjectCore";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  float rotateX = 0, rotateY = 5, rotateZ = 0;  // degrees per second

 protected:
  RotateObjectCore() = default;
};

}  // namespace common
