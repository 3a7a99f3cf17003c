#include "common/fighters/carriers/DamageAreaCore.h"

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace common {

void DamageAreaCore::Fields(FieldVisitor& v) { v.field("damage", damage); }

void DamageAreaCore::OnTriggerEnter(Collider& other) {
  GameObject& target = other.gameObject();
  if (!target.compareTag(tags::kPlayer)) return;
  if (StatBlock* status = target.getComponent<StatBlock>()) status->OnDamage(damage, static_cast<int>(Elementala::Normal));
}

}  // namespace common
