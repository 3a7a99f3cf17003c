#include "story/player/ai/AIsetC_ForBigEnemy.h"

#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void AIsetC_ForBigEnemy::Describe(TypeBuilder<AIsetC_ForBigEnemy>& t) { t.op("Flinch", &AIsetC_ForBigEnemy::Flinch); }

void AIsetC_ForBigEnemy::Fields(FieldVisitor& v) {
  EnemyAICore::Fields(v);
  v.field("attackAnimation", attackAnimation);
  v.field("fireAnimation", fireAnimation);
  v.field("MeleePrefab", MeleePrefab);
}

Routine AIsetC_ForBigEnemy::Attack() {
  const float d = trueDistance();
  cancelAttack = false;
  if (attackRefused()) co_return;
  freeze = true;
  attacking = true;
  // Uses the distance from before the cast: a target at 3 units that walks to 6 meanwhile still
  // gets the melee carrier. Exactly 4 counts as melee.
  const bool melee = d <= kMeleeReach;
  if (useMecanim) {
    if (!melee) {
      playAttack(fireAnimation);
    } else if (!attackAnimation.empty()) {
      // With three states the pick is 0, 1 or 2.
      const int pick = world().random().range(0, static_cast<int>(attackAnimation.size()));
      playAttack(attackAnimation[static_cast<std::size_t>(pick)]);
    } else {
      world().console().log(gameObject().name() + ": no melee attack states; the hit plays nothing");
    }
  } else if (!attackAnimation.empty()) {
    playAttack(attackAnimation.front());
  }
  co_await WaitSeconds{attackCast};
  startRoutine(StartMeleeAttack(melee ? MeleePrefab : bulletPrefab));
}

Routine AIsetC_ForBigEnemy::StartMeleeAttack(Ref<GameObject> carrier) {
  if (cancelAttack) {
    freeze = false;
    attacking = false;
    co_return;
  }
  if (!flinch) playVoice(attackVoice);
  spawnCarrier(carrier.get());
  co_await WaitSeconds{attackDelay};
  freeze = false;
  attacking = false;
  goMoving();
  CheckDistance();
}

}  // namespace story
