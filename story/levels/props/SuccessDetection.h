#pragma once
// A zone that ends the quest when the player reaches it, every time; in quest 8 it lets the
// doctor join the player instead.
#include "platform/core/Component.h"

namespace story {

class SuccessDetection : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SuccessDetection";
  static constexpr int kDoctorQuest = 8;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace story
