#pragma once
// The scene's one component of a type, for the accessors that many parts of a game call
// (`UsefulFunctions::Instance`, `QuestManager::Instance`): the one found before while it is
// still there and not on its way out, else the first of that exact type in play found now,
// else null. One cache per world and type, so a scene load finds the new scene's own.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace engine {

template <class T>
class SceneInstanceCache : public WorldSystem {
 public:
  explicit SceneInstanceCache(World&) {}
  Ref<T> cached;
};

template <class T>
T* sceneInstance(World& world) {
  auto leaving = [](const T& c) { return c.destroying() || c.gameObject().destroying(); };
  Ref<T>& cached = world.system<SceneInstanceCache<T>>().cached;
  if (T* known = cached.get(); known && !leaving(*known)) return known;
  cached.reset();
  for (T* found : world.findObjectsOfType<T>()) {
    if (leaving(*found)) continue;
    cached = Ref<T>(found);
    break;
  }
  return cached.get();
}

}  // namespace engine
