/*
 * Deals `damage` with the Normal element to a "Player" object at each trigger entry; other tags,
 * or a player without Status, take none.
 */
#include "fighters/DamageArea.h"

#include "fighters/Status.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace fighters {

void DamageArea::Fields(FieldVisitor& v) { v.field("damage", damage); }

void DamageArea::OnTriggerEnter(Collider& other) {
  GameObject& target = other.gameObject();
  if (!target.compareTag("Player")) return;
  if (auto* status = target.getComponent<Status>()) status->OnDamage(damage, static_cast<int>(Elementala::Normal));
}

}  // namespace fighters
