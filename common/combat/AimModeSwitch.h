#pragma once
// The key "p" on the player switches the aim mode of its attack controller, in both games.
// `Raycast` orbits the shoulder point (`cameraZoomPoint`, when the controller has one) at
// `targetHeightRayCast` and keeps the camera locked on, so the player always faces the
// camera's heading and attacks aim at what the screen centre shows; `Normal` orbits the
// player at `targetHeightNormal` and lets the player's facing rest while idle. The mode
// switches also without a camera, so the attacks aim the new way.
#include "platform/core/Component.h"

namespace common {

class AimModeSwitch : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AimModeSwitch";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void SwitchMode();

  float targetHeightNormal = 1.6f;
  float targetHeightRayCast = 1.2f;
};

}  // namespace common
