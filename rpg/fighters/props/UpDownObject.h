#pragma once
// Moves its object back and forth along its own axes: the speeds flip sign at the end of
// every period of `duration` seconds (floating platforms, bobbing pickups).
#include "platform/core/Component.h"

namespace rpg {

class UpDownObject : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UpDownObject";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  float moveX = 0, moveY = 5, moveZ = 0;  // units per second
  float wait = 0;                         // seconds into the current period
  float duration = 1;
};

}  // namespace rpg
