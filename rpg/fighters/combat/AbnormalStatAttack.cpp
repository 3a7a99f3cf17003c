#include "rpg/fighters/combat/AbnormalStatAttack.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;

namespace rpg {

void AbnormalStatAttack::Describe(TypeBuilder<AbnormalStatAttack>& t) {
  t.op("InflictAbnormalStats", &AbnormalStatAttack::InflictAbnormalStats);
}

void AbnormalStatAttack::Fields(FieldVisitor& v) {
  v.field("inflictStatus", inflictStatus, kAbStatCount);
  v.field("chance", chance);
  v.field("statusDuration", statusDuration);
  v.field("shooterTag", shooterTag);
}

void AbnormalStatAttack::Start() {
  // Read once, so the carrier must know its shooter before this runs; without a BulletStatus the
  // field's own value stays.
  if (const auto* carrier = getComponent<BulletStatus>()) shooterTag = carrier->shooterTag;
}

void AbnormalStatAttack::OnTriggerEnter(Collider& other) {
  GameObject& target = other.gameObject();
  if ((shooterTag == tags::kPlayer && target.compareTag(tags::kEnemy)) ||
      (shooterTag == tags::kEnemy && target.compareTag(tags::kPlayer)))
    InflictAbnormalStats(Ref<GameObject>(target));
}

void AbnormalStatAttack::InflictAbnormalStats(Ref<GameObject> target) {
  // Needed because the roll can be 0, which the next line would let through for a chance of 0.
  if (chance <= 0) return;
  // Only a roll above `chance` fails, so 100 succeeds whatever the roll.
  if (chance < world().random().range(0, 100)) return;
  if (auto* status = target ? target->getComponent<Status>() : nullptr)
    status->ApplyAbnormalStat(static_cast<int>(inflictStatus), statusDuration);
}

}  // namespace rpg
