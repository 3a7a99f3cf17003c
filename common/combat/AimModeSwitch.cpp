#include "common/combat/AimModeSwitch.h"

#include "common/camera/OrbitCamera.h"
#include "common/combat/AttackCore.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void AimModeSwitch::Fields(FieldVisitor& v) {
  v.field("targetHeightNormal", targetHeightNormal);
  v.field("targetHeightRayCast", targetHeightRayCast);
}

void AimModeSwitch::Update() {
  if (world().input().getKeyDown("p")) SwitchMode();
}

void AimModeSwitch::SwitchMode() {
  // AttackCore is abstract, so what is found here is a game's own derived controller.
  auto* attack = getComponent<AttackCore>();
  if (!attack) {
    world().console().log(gameObject().name() + " has no attack controller: the aim mode stays");
    return;
  }
  auto* camera = attack->Maincam ? attack->Maincam->getComponent<OrbitCamera>() : nullptr;
  if (attack->aimingType == AimType::Raycast) {
    attack->aimingType = AimType::Normal;
    if (!camera) return;
    camera->target = Ref<GameObject>(gameObject());
    camera->targetHeight = targetHeightNormal;
    camera->lockOn = false;
  } else {
    attack->aimingType = AimType::Raycast;
    if (!camera) return;
    // Without a zoom point the camera keeps its present target; the height and the lock still
    // change.
    if (attack->cameraZoomPoint) camera->target = attack->cameraZoomPoint;
    camera->targetHeight = targetHeightRayCast;
    camera->lockOn = true;
  }
}

}  // namespace common
