#include "story/player/carriers/BulletStatusC.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "story/player/carriers/CatchFireC.h"

using namespace engine;

namespace story {

void BulletStatusC::Fields(FieldVisitor& v) {
  BulletStatusCore::Fields(v);
  v.field("laser", laser);
}

void BulletStatusC::Start() {
  // Drops any value set before the start.
  laser = false;
  BulletStatusCore::Start();
}

// CatchFireC decides for itself whether the target burns; without one on this object the hook does
// nothing.
void BulletStatusC::afterEnemyBar(GameObject& target) {
  if (auto* fire = getComponent<CatchFireC>()) fire->catchFire(Ref<GameObject>(target));
}

void BulletStatusC::popupTemplateMissing() {
  world().console().log(gameObject().name() + ": BulletStatusC has no Popup template; the hit shows no popup");
}

}  // namespace story
