#include "story/player/ai/AIfriendC.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

namespace {
constexpr const char* kIdleBools[] = {"Rand1", "Rand2", "Rand3", "Rand4"};
}

void AIfriendC::Describe(TypeBuilder<AIfriendC>& t) {
  t.op("Flinch", &AIfriendC::Flinch)
      .op("PlayRandomAnimation", &AIfriendC::PlayRandomAnimation)
      .op("StopRandomAnimation", &AIfriendC::StopRandomAnimation);
}

void AIfriendC::Fields(FieldVisitor& v) {
  v.field("attackMode", attackMode);
  AllyAICore::Fields(v);
  v.field("isCat", isCat);
  v.field("AllowFollowing", AllowFollowing);
  v.field("IdleMode", IdleMode);
  v.field("next", next);
}

void AIfriendC::followMaster(Transform& newMaster) { master = Ref<GameObject>(newMaster.gameObject()); }

// Clamps the draw to the table: 1 gives "Rand2", 3 and 4 both give "Rand4", and a negative draw
// gives "Rand1".
const char* AIfriendC::idleFor(int draw) { return kIdleBools[draw <= 0 ? 0 : draw >= 3 ? 3 : draw]; }

void AIfriendC::PlayRandomAnimation() {
  if (!isCat) return;
  IdleMode = true;
  if (Animator* a = animator.get()) a->setBool(idleFor(world().random().range(0, kIdleDraws)), true);
  startRoutine(Delay());
}

void AIfriendC::StopRandomAnimation() {
  if (!isCat) return;
  IdleMode = false;
  if (Animator* a = animator.get())
    for (const char* name : kIdleBools) a->setBool(name, false);
}

Routine AIfriendC::Delay() {
  co_await WaitSeconds{kIdleSeconds};
  if (!IdleMode) co_return;
  // The old bool is cleared first so that two idles are not set together; the new draw then starts
  // the next Delay.
  StopRandomAnimation();
  PlayRandomAnimation();
}

}  // namespace story
