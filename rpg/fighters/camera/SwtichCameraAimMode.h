#pragma once
// The role-playing aim-mode switch: the shared rules (common/combat/AimModeSwitch).
#include "common/combat/AimModeSwitch.h"

namespace rpg {

class SwtichCameraAimMode : public common::AimModeSwitch {
 public:
  static constexpr const char* kTypeName = "SwtichCameraAimMode";
  static void Describe(engine::TypeBuilder<SwtichCameraAimMode>& t) {
    t.op("SwitchMode", &SwtichCameraAimMode::SwitchMode);
  }
};

}  // namespace rpg
