/*
 * Toggles the attack controller on the same object between normal and raycast aiming and sets the
 * orbit camera to match. The controller's aimingType is the only record of the mode, so each
 * switch reads it, flips it and then writes the camera.
 */
#include "story/player/combat/SwitchAimModeC.h"

#include "platform/core/World.h"
#include "story/player/camera/ARPGcameraC.h"
#include "story/player/combat/AttackTriggerC.h"

using namespace common;
using namespace engine;

namespace story {

void SwitchAimModeC::Fields(FieldVisitor& v) {
  v.field("targetHeightNormal", targetHeightNormal);
  v.field("targetHeightRayCast", targetHeightRayCast);
}

void SwitchAimModeC::Update() {
  if (world().input().getKeyDown("p")) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
  auto* attack = getComponent<AttackTriggerC>();
  if (!attack) return;
  auto* camera = attack->Maincam ? attack->Maincam->getComponent<ARPGcameraC>() : nullptr;
  if (attack->aimingType == AimType::Normal) {
    attack->aimingType = AimType::Raycast;
    // The mode has already changed here; without an ARPGcameraC only the camera part is skipped.
    if (!camera) return;
    // Without a zoom point the camera keeps its target but still takes the raycast height and the
    // lock.
    if (attack->cameraZoomPoint) camera->target = attack->cameraZoomPoint;
    camera->targetHeight = targetHeightRayCast;
    camera->lockOn = true;
  } else {
    attack->aimingType = AimType::Normal;
    if (!camera) return;
    camera->target = Ref<GameObject>(gameObject());
    camera->targetHeight = targetHeightNormal;
    camera->lockOn = false;
  }
}

}  // namespace story
