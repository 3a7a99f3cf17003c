/*
 * Toggles the player between Normal and Raycast aiming, on the P key or through the SwitchMode
 * operation. The mode itself is AttackTrigger's aimingType, and the ARPGcamera found through its
 * Maincam is adjusted to match. Both sides have to change together, since AttackTrigger reads the
 * mode to choose how it aims and whether a finished cast releases the camera lock.
 */
#include "rpg/fighters/camera/SwtichCameraAimMode.h"

#include "platform/core/World.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/combat/AttackTrigger.h"

using namespace engine;

namespace rpg {

void SwtichCameraAimMode::Describe(TypeBuilder<SwtichCameraAimMode>& t) {
  t.op("SwitchMode", &SwtichCameraAimMode::SwitchMode);
}

void SwtichCameraAimMode::Fields(FieldVisitor& v) {
  v.field("targetHeightNormal", targetHeightNormal);
  v.field("targetHeightRayCast", targetHeightRayCast);
}

void SwtichCameraAimMode::Update() {
  if (world().input().getKeyDown("p")) SwitchMode();
}

void SwtichCameraAimMode::SwitchMode() {
  auto* attack = getComponent<AttackTrigger>();
  if (!attack) {
    world().console().log(gameObject().name() + " has no AttackTrigger: the aim mode stays");
    return;
  }
  // The mode switches also without a camera, so the attacks aim the new way.
  ARPGcamera* camera = attack->Maincam ? attack->Maincam->getComponent<ARPGcamera>() : nullptr;
  if (attack->aimingType == common::AimType::Raycast) {
    attack->aimingType = common::AimType::Normal;
    // The mode has already changed here; only the camera's share is skipped.
    if (!camera) return;
    camera->target = Ref<GameObject>(gameObject());
    camera->targetHeight = targetHeightNormal;
    camera->lockOn = false;
  } else {
    attack->aimingType = common::AimType::Raycast;
    if (!camera) return;
    // Without a zoom point the camera keeps its present target and takes just the new height and
    // lock.
    if (attack->cameraZoomPoint) camera->target = attack->cameraZoomPoint;
    camera->targetHeight = targetHeightRayCast;
    camera->lockOn = true;
  }
}

}  // namespace rpg
