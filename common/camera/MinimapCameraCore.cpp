#include "common/camera/MinimapCameraCore.h"

#include "common/Tags.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"

using namespace engine;

namespace common {

void MinimapCameraCore::Fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("zoomMin", zoomMin);
  v.field("zoomMax", zoomMax);
}

void MinimapCameraCore::Start() { startRoutine(LookUpPlayer()); }

// A single attempt: a player created later is handed over.
Routine MinimapCameraCore::LookUpPlayer() {
  if (target) co_return;
  co_await WaitSeconds{0.1f};
  if (!target || !rules_.keepsHandedTarget) target = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void MinimapCameraCore::FindTarget() {
  if (!target) target = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void MinimapCameraCore::Update() {
  if (!target) return;
  const Vec3 followed = target->transform().position();
  Transform& own = transform();
  own.setPosition({followed.x, own.position().y, followed.z});
  auto* camera = getComponent<Camera>();
  if (!camera) return;
  Input& input = world().input();
  if (input.getKeyDown("[+]") && camera->orthographicSize >= zoomMin) {
    camera->orthographic = true;
    camera->orthographicSize -= 10;
  }
  if (input.getKeyDown("[-]") && camera->orthographicSize <= zoomMax) {
    camera->orthographic = true;
    camera->orthographicSize += 10;
  }
}

void MinimapOnOffCore::Fields(FieldVisitor& v) { v.field("minimapCam", minimapCam); }

void MinimapOnOffCore::Update() {
  if (minimapCam && world().input().getKeyDown("m")) OnOffCamera();
}

void MinimapOnOffCore::OnOffCamera() {
  if (GameObject* cam = minimapCam.get()) cam->setActive(!cam->activeSelf());
}

}  // namespace common
