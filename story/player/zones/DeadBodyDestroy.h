#pragma once
// A death body vanishes 4 s after it starts. The removal is the world's delayed destroy, so
// it also happens when the body is hidden meanwhile.
#include "platform/core/Component.h"

namespace story {

class DeadBodyDestroy : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DeadBodyDestroy";
  static constexpr float kLifetimeSeconds = 4;
  void Start() override;
};

}  // namespace story
