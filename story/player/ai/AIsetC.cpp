/*
 * Plays the gang member's attack as one timed routine: animation, cast wait, carrier, recovery
 * wait, then goMoving and CheckDistance to settle what comes next. Once the attack has begun,
 * freeze and attacking stay set until one of its two exits clears them.
 */
#include "story/player/ai/AIsetC.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

using namespace engine;

namespace story {

void AIsetC::Describe(TypeBuilder<AIsetC>& t) { t.op("Flinch", &AIsetC::Flinch); }

void AIsetC::Fields(FieldVisitor& v) {
  EnemyAICore::Fields(v);
  v.field("attackAnimation", attackAnimation);
  v.field("attackAnimation1", attackAnimation1);
}

Routine AIsetC::Attack() {
  // Cleared before the cast, so a cancel left from an earlier attack does not end this one.
  cancelAttack = false;
  if (attackRefused()) co_return;
  freeze = true;
  attacking = true;
  playAttack(attackAnimation);
  if (useMecanim) startRoutine(WaiteForOtherPunch());
  co_await WaitSeconds{attackCast};
  if (cancelAttack) {
    freeze = false;
    attacking = false;
    co_return;
  }
  if (!flinch) playVoice(attackVoice);
  if (gameObject().compareTag(kCivilTag)) co_await NextFrame{};
  else spawnCarrier(bulletPrefab.get());
  co_await WaitSeconds{attackDelay};
  freeze = false;
  attacking = false;
  goMoving();
  CheckDistance();
}

Routine AIsetC::WaiteForOtherPunch() {
  co_await WaitSeconds{kSecondPunch};
  playAttack(attackAnimation1);
}

}  // namespace story
