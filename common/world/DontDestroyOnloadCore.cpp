/*
 * On Awake, marks its own object and the listed ones to survive scene loads.
 */
#include "common/world/DontDestroyOnloadCore.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void DontDestroyOnloadCore::Fields(FieldVisitor& v) { v.field("alsoKeep", alsoKeep); }

void DontDestroyOnloadCore::Awake() {
  world().dontDestroyOnLoad(gameObject());
  // References that resolve to no object are skipped.
  for (const Ref<GameObject>& kept : alsoKeep)
    if (GameObject* o = kept.get()) world().dontDestroyOnLoad(*o);
}

}  // namespace common
