#include "common/ai/RespawnMonsterCore.h"

#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void RespawnMonsterCore::Fields(FieldVisitor& v) {
  v.field("enemy", enemy);
  v.field("pointName", pointName);
  v.field("delay", delay);
  v.field("randomPoint", randomPoint);
}

void RespawnMonsterCore::Start() { startRoutine(Respawn()); }

Routine RespawnMonsterCore::Respawn() {
  const std::vector<GameObject*> points = world().findGameObjectsWithTag(pointName);
  if (points.empty()) {
    world().destroy(gameObject(), delay + kLinger);
    co_return;
  }
  const int pick = world().random().range(0, static_cast<int>(points.size()));
  // Held as a Ref rather than a raw pointer, because the point may be destroyed during the wait;
  // it is looked up again afterwards.
  const Ref<GameObject> point(*points[static_cast<std::size_t>(pick)]);
  co_await WaitSeconds{delay};
  GameObject* original = enemy.get();
  GameObject* at = point.get();
  if (!original) {
    world().console().log(gameObject().name() + ": RespawnMonster has no enemy template; nothing respawned");
  } else if (!at) {
    world().console().log(gameObject().name() + ": the spawn point is gone; nothing respawned");
  } else {
    Random& random = world().random();
    // The offsets are not negative, so monsters appear on one side of the point: with 10 and a
    // point at x 5, x lies between 5 and 15.
    const Vec3 offset{random.range(0.0f, randomPoint), 0, random.range(0.0f, randomPoint)};
    const Transform& place = at->transform();
    if (GameObject* made = world().instantiate(*original, place.position() + offset, place.rotation()))
      made->setName(original->name());
  }
  world().destroy(gameObject(), kLinger);
}

}  // namespace common
