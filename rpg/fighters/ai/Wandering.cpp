#include "rpg/fighters/ai/Wandering.h"

#include <algorithm>

#include "common/animation/ModelAnimation.h"
#include "platform/animation/Animation.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

using namespace engine;

namespace rpg::wandering {

void walkForward(Component& walker, float speed) {
  if (auto* controller = walker.getComponent<CharacterController>())
    controller->move(walker.transform().forward() * speed * walker.world().time().deltaTime());
}

void turnRandomly(Component& walker) {
  Vec3 angles = walker.transform().eulerAngles();
  angles.y = static_cast<float>(walker.world().random().range(0, kHeadings));
  walker.transform().setEulerAngles(angles);
}

Vec3 atOwnHeight(const Component& walker, Vec3 point) { return {point.x, walker.transform().position().y, point.z}; }

// Height is left out of both the turn and the result, so the walker never tilts and can arrive at
// a point above or below it. From (0, 1, 0) to the point (3, 5, 4) it looks at (3, 1, 4) and
// returns 5.
float facePoint(Component& walker, Vec3 point) {
  const Vec3 at = atOwnHeight(walker, point);
  const float d = math::distance(at, walker.transform().position());
  // At distance 0 there is no direction to look in, so the walker keeps its heading.
  if (d > 0) walker.transform().lookAt(at);
  return d;
}

void crossFadeIfSet(GameObject* model, const std::string& clip) {
  if (clip.empty()) return;
  if (auto* animation = model ? model->getComponent<Animation>() : nullptr) animation->crossFade(clip, kFade);
}

void animateWalk(bool useMecanim, Animator* animator, GameObject* model, const std::string& clip, bool walking) {
  // In clip mode a walker without the clip keeps what it plays.
  if (useMecanim || !clip.empty())
    common::ModelAnimation(useMecanim, animator, model).setOrFade("run", walking, clip, kFade);
}

void prepareWaypoints(Component& walker, std::vector<Ref<GameObject>>& waypoints) {
  const auto empty = std::erase_if(waypoints, [](const Ref<GameObject>& w) { return !w; });
  // A list with nothing but empty slots is cleared without a message; the walker then uses random
  // headings.
  if (empty > 0 && !waypoints.empty())
    walker.world().console().log(walker.gameObject().name() + ": " + std::to_string(empty) +
                                 " empty waypoint(s) skipped");
  if (!walksWaypoints(waypoints)) return;
  // A waypoint left as a child of the walker would move along with it and never come nearer.
  for (const Ref<GameObject>& w : waypoints) w->transform().setParent(nullptr, true);
}

}  // namespace rpg::wandering
