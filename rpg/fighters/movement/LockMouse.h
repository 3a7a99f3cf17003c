#pragma once
// Locks the cursor when it starts.
#include "platform/core/Component.h"

namespace rpg {

class LockMouse : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LockMouse";
  void Start() override;
};

}  // namespace rpg
