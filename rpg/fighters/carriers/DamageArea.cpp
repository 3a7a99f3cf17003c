#include "rpg/fighters/carriers/DamageArea.h"

#include "common/Tags.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;

namespace rpg {

void DamageArea::Fields(FieldVisitor& v) { v.field("damage", damage); }

void DamageArea::OnTriggerEnter(Collider& other) {
  GameObject& target = other.gameObject();
  if (!target.compareTag(tags::kPlayer)) return;
  if (auto* status = target.getComponent<Status>()) status->OnDamage(damage, static_cast<int>(Elementala::Normal));
}

}  // namespace rpg
