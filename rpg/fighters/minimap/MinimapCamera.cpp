/*
 * Keeps the camera over its target and zooms it by keys. The target may be set beforehand, found
 * by the look-up shortly after the start, or fetched by FindTarget; until there is one, Update
 * does nothing.
 */
#include "rpg/fighters/minimap/MinimapCamera.h"

#include "common/Tags.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"

using namespace engine;

namespace rpg {

namespace tags = common::tags;

void MinimapCamera::Describe(TypeBuilder<MinimapCamera>& t) { t.op("FindTarget", &MinimapCamera::FindTarget); }

void MinimapCamera::Fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("zoomMin", zoomMin);
  v.field("zoomMax", zoomMax);
}

void MinimapCamera::Start() { startRoutine(LookUpPlayer()); }

// A single attempt: a player created later is handed over by the loaders.
Routine MinimapCamera::LookUpPlayer() {
  if (target) co_return;
  co_await WaitSeconds{0.1f};
  target = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void MinimapCamera::FindTarget() {
  if (!target) target = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void MinimapCamera::Update() {
  if (!target) return;
  const Vec3 followed = target->transform().position();
  Transform& own = transform();
  // Only x and z follow; the camera keeps its own height.
  own.setPosition({followed.x, own.position().y, followed.z});
  auto* camera = getComponent<Camera>();
  if (!camera) return;
  Input& input = world().input();
  // The limit is tested before the step: with zoomMin 20, a size of 20 still shrinks to 10, and
  // then the key has no effect.
  if (input.getKeyDown("[+]") && camera->orthographicSize >= zoomMin) {
    camera->orthographic = true;
    camera->orthographicSize -= 10;
  }
  if (input.getKeyDown("[-]") && camera->orthographicSize <= zoomMax) {
    camera->orthographic = true;
    camera->orthographicSize += 10;
  }
}

}  // namespace rpg
