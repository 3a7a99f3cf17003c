#pragma once
// The story aim-mode switch: the shared rules (common/combat/AimModeSwitch).
#include "common/combat/AimModeSwitch.h"

namespace story {

class SwitchAimModeC : public common::AimModeSwitch {
 public:
  static constexpr const char* kTypeName = "SwitchAimModeC";
};

}  // namespace story
