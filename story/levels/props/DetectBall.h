#pragma once
// The football goal: the ball (tagged "ball") entering it counts a goal with the actions.
#include "platform/core/Component.h"

namespace story {

class DetectBall : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DetectBall";
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace story
