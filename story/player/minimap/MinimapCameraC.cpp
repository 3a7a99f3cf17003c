/*
 * Follows the target by copying its x and z each frame while keeping the camera's own height, and
 * steps the orthographic zoom on two keys. The tag look-ups, delayed at start or immediate through
 * FindTarget, only fill an empty target.
 */
#include "story/player/minimap/MinimapCameraC.h"

#include "common/Tags.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"

using namespace engine;

namespace story {

namespace tags = common::tags;

void MinimapCameraC::Describe(TypeBuilder<MinimapCameraC>& t) { t.op("FindTarget", &MinimapCameraC::FindTarget); }

void MinimapCameraC::Fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("zoomMin", zoomMin);
  v.field("zoomMax", zoomMax);
}

void MinimapCameraC::Start() { startRoutine(LookUpPlayer()); }

// A single attempt: a player created later hands itself over.
Routine MinimapCameraC::LookUpPlayer() {
  if (target) co_return;
  co_await WaitSeconds{0.1f};
  // Checked again after the wait, because a target handed over in those 0.1 s must win over the
  // look-up.
  if (!target) target = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void MinimapCameraC::FindTarget() {
  if (!target) target = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void MinimapCameraC::Update() {
  if (!target) return;
  const Vec3 followed = target->transform().position();
  Transform& own = transform();
  own.setPosition({followed.x, own.position().y, followed.z});
  auto* camera = getComponent<Camera>();
  if (!camera) return;
  Input& input = world().input();
  // The limit is compared before the step, so the size can end up past it: with zoomMin 20, a size
  // of 20 still goes to 10, and only then does the key stop working.
  if (input.getKeyDown("[+]") && camera->orthographicSize >= zoomMin) {
    camera->orthographic = true;
    camera->orthographicSize -= 10;
  }
  if (input.getKeyDown("[-]") && camera->orthographicSize <= zoomMax) {
    camera->orthographic = true;
    camera->orthographicSize += 10;
  }
}

}  // namespace story
