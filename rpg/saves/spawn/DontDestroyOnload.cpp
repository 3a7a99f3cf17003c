/*
 * Marks its own object and those listed in alsoKeep to survive scene loads, already in Awake;
 * empty entries are skipped.
 */
#include "rpg/saves/spawn/DontDestroyOnload.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void DontDestroyOnload::Fields(FieldVisitor& v) { v.field("alsoKeep", alsoKeep); }

void DontDestroyOnload::Awake() {
  world().dontDestroyOnLoad(gameObject());
  for (const Ref<GameObject>& kept : alsoKeep)
    if (GameObject* o = kept.get()) world().dontDestroyOnLoad(*o);
}

}  // namespace rpg
