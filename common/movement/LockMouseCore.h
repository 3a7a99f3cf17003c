#pragma once
// Locks the cursor when it starts, for the scenes of both games that play under the mouse.
// Each game's component derives from this one and adds nothing.
#include "platform/core/Component.h"

namespace common {

class LockMouseCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LockMouseCore";
  void Start() override;

 protected:
  LockMouseCore() = default;
};

}  // namespace common
