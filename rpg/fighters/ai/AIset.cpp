/*
 * Supplies the search and the attack that the shared enemy machine calls. The search fills
 * followTarget; the attack holds freeze and attacking from cast to recovery, so attacks cannot
 * overlap.
 */
#include "rpg/fighters/ai/AIset.h"

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void AIset::Describe(TypeBuilder<AIset>& t) { t.op("Flinch", &AIset::Flinch); }

void AIset::Fields(FieldVisitor& v) {
  EnemyAICore::Fields(v);
  v.field("attackAnimation", attackAnimation);
  v.field("angry", angry);
}

void AIset::FindClosest() {
  std::vector<GameObject*> candidates = world().findGameObjectsWithTag(common::tags::kPlayer);
  // Allies are appended after players, and that order settles ties.
  for (GameObject* ally : world().findGameObjectsWithTag(common::tags::kAlly)) candidates.push_back(ally);
  gos.clear();
  for (GameObject* c : candidates) gos.emplace_back(*c);
  // Finding nobody leaves the previous target and anger as they were.
  if (candidates.empty()) return;
  angry = true;
  followTarget = Ref<GameObject>(*nearest(candidates));
}

void AIset::FindClosestEnemy() { searchSphere(detectRange); }

Routine AIset::Attack() {
  cancelAttack = false;
  const common::StatBlock* s = stats();
  // FlyingEnemy sets freeze too, so no attack begins while it climbs or descends.
  if (flinch || (s && s->freeze) || freeze || attacking) co_return;
  freeze = true;
  attacking = true;
  playAttack(attackAnimation);
  co_await WaitSeconds{attackCast};
  if (flinch) {
    freeze = false;
    attacking = false;
    co_return;
  }
  if (!cancelAttack) {
    playVoice(attackVoice);
    spawnCarrier(bulletPrefab.get());
  }
  co_await WaitSeconds{attackDelay};
  // Both flags must be cleared before CheckDistance, as an attack started while either is set
  // returns at once.
  freeze = false;
  attacking = false;
  goMoving();
  CheckDistance();
}

}  // namespace rpg
