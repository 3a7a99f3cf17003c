/*
 * Keeps the camera at a fixed place relative to its target, working in LateUpdate so that it
 * follows movement made in the same frame's Update.
 */
#include "rpg/fighters/camera/FollowCamera.h"

#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void FollowCamera::Fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("offset", offset);
  v.field("lookHeight", lookHeight);
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  const Transform& followed = target->transform();
  // The position comes first, because lookAt aims from where the camera stands.
  transform().setPosition(followed.transformPoint(offset));
  transform().lookAt(followed.position() + Vec3{0, lookHeight, 0});
}

}  // namespace rpg
