#pragma once
// The key "p" toggles the attack controller's aim mode and sets up the orbit camera on its
// Maincam to match: Normal orbits the player at height 1.6 without lock-on; Raycast orbits
// the shoulder point (cameraZoomPoint, when set) at height 1.2, locked on.
#include "platform/core/Component.h"

namespace story {

class SwitchAimModeC : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SwitchAimModeC";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void SwitchMode();

  float targetHeightNormal = 1.6f;
  float targetHeightRayCast = 1.2f;
};

}  // namespace story
