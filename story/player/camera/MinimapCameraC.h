#pragma once
// The story minimap camera: the shared rules (common/camera); the player's attack controller
// hands itself over when it is created, and the delayed look-up keeps it.
#include "common/camera/MinimapCameraCore.h"

namespace story {

class MinimapCameraC : public common::MinimapCameraCore {
 public:
  static constexpr const char* kTypeName = "MinimapCameraC";
  static void Describe(engine::TypeBuilder<MinimapCameraC>& t) { t.op("FindTarget", &MinimapCameraC::FindTarget); }
  MinimapCameraC() : MinimapCameraCore({.keepsHandedTarget = true}) {}
};

}  // namespace story
