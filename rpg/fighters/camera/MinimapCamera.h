#pragma once
// The role-playing minimap camera: the shared rules (common/camera); the delayed look-up takes
// the "Player" whatever was handed over meanwhile.
#include "common/camera/MinimapCameraCore.h"

namespace rpg {

class MinimapCamera : public common::MinimapCameraCore {
 public:
  static constexpr const char* kTypeName = "MinimapCamera";
  static void Describe(engine::TypeBuilder<MinimapCamera>& t) { t.op("FindTarget", &MinimapCamera::FindTarget); }
  MinimapCamera() : MinimapCameraCore({.keepsHandedTarget = false}) {}
};

}  // namespace rpg
