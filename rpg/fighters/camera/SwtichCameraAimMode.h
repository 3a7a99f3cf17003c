#pragma once
// The key "p" on the player switches the aim mode of its attack controller. `Raycast`
// orbits the shoulder point (`cameraZoomPoint`, when the controller has one) at
// `targetHeightRayCast` and keeps the camera locked on, so the player always faces the
// camera's heading and attacks aim at what the screen centre shows; `Normal` orbits the
// player at `targetHeightNormal` and lets the player's facing rest while idle.
#include "platform/core/Component.h"

namespace rpg {

class SwtichCameraAimMode : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SwtichCameraAimMode";
  static void Describe(engine::TypeBuilder<SwtichCameraAimMode>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void SwitchMode();

  float targetHeightNormal = 1.6f;
  float targetHeightRayCast = 1.2f;
};

}  // namespace rpg
