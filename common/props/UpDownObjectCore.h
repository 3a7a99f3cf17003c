#pragma once
// A prop of both games that moves back and forth along its own axes (floating platforms,
// bobbing pickups): the speeds flip sign at the end of every period of `duration` seconds
// of game time. All speeds 0 never move it, but the periods are still counted. Each game's
// component derives from this one and adds nothing.
#include "platform/core/Component.h"

namespace common {

class UpDownObjectCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UpDownObjectCore";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  float moveX = 0, moveY = 5, moveZ = 0;  // units per second
  float wait = 0;                         // seconds into the current period
  float duration = 1;

 protected:
  UpDownObjectCore() = default;
};

}  // namespace common
