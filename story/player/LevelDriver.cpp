/*
 * Finds a world's level driver and remembers it, so that repeated calls need not scan every
 * object. The remembered driver is dropped once it or its object is being destroyed, and the next
 * active one found takes its place.
 */
#include "story/player/LevelDriver.h"

#include "platform/core/World.h"

using namespace engine;

namespace story {

namespace {

// One cached driver per world.
class LevelDriverCache : public WorldSystem {
 public:
  explicit LevelDriverCache(World&) {}
  Ref<LevelDriver> cached;
};

bool gone(const LevelDriver& driver) { return driver.destroying() || driver.gameObject().destroying(); }

}  // namespace

LevelDriver* LevelDriver::Instance(World& world) {
  auto& cache = world.system<LevelDriverCache>();
  if (LevelDriver* known = cache.cached.get(); known && !gone(*known)) return known;
  cache.cached.reset();
  for (GameObject* object : world.allObjects()) {
    if (!object->activeInHierarchy() || object->destroying()) continue;
    if (auto* driver = object->getComponent<LevelDriver>()) {
      cache.cached = Ref<LevelDriver>(driver);
      return driver;
    }
  }
  // A miss is not remembered: the next call scans again and can find a driver added since.
  return nullptr;
}

}  // namespace story
