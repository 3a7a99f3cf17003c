#include "story/player/carriers/CatchFireC.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void CatchFireC::Fields(FieldVisitor& v) {
  v.field("fire", fire);
  v.field("allowFire", allowFire);
}

void CatchFireC::catchFire(Ref<GameObject> target) {
  // An empty target leaves before the template check, so it writes no console line.
  if (!allowFire || !target) return;
  GameObject* effect = fire.get();
  if (!effect) {
    world().console().log(gameObject().name() + ": CatchFireC has no fire template; nothing is set on fire");
    return;
  }
  GameObject* made = world().instantiate(*effect, target->transform().position(), effect->transform().rotation());
  if (!made) return;
  made->transform().setParent(&target->transform(), true);
  // Cleared only once a copy exists, so a failed attempt leaves the permission for a later hit.
  allowFire = false;
}

}  // namespace story
