#include "rpg/items/inventory/ItemLog.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/EquipmentNotices.h"
#include "rpg/items/inventory/Inventory.h"

using namespace engine;

namespace rpg {

namespace {

std::string nameOf(const Ref<GameObject>& o) { return o ? o->name() : "none"; }

}  // namespace

void ItemLog::Log(const std::string& line) { world().console().log("[items] " + line); }

void ItemLog::Awake() {
  // The listener holds a reference instead of a bare `this` and asks it on each notice, so a
  // notice that comes when the reference is empty is dropped.
  Ref<ItemLog> self(this);
  EquipmentNotices::of(world()).listen([self](const EquipmentChange& change) {
    if (ItemLog* log = self.get()) log->Heard(change);
  });
}

void ItemLog::Heard(const EquipmentChange& change) {
  const common::Equip& r = change.record;
  if (change.kind == EquipmentChange::Kind::WeaponOff) {
    Log("bare hands: carrier " + nameOf(change.fist));
    return;
  }
  std::string line = r.itemName + " put on:";
  if (r.isWeapon()) {
    // "unchanged" matches WeaponFitting::fit, which leaves the attack carrier alone when the
    // weapon's record has none.
    line += " carrier " + (r.attackPrefab ? r.attackPrefab->name() : "unchanged") + ", combo";
    // An unnamed clip prints as "-", so the position of each later clip in the combo can still be
    // read.
    for (const std::string& clip : r.attackCombo) line += " " + (clip.empty() ? "-" : clip);
  }
  if (!r.idleAnimation.empty()) line += ", idle " + r.idleAnimation;
  if (!r.runAnimation.empty()) line += ", run " + r.runAnimation;
  Log(line);
}

// Falls back to the bare id when the bag has no database object or that object has no ItemData.
std::string ItemLog::ItemName(const Inventory& bag, bool usable, int id) const {
  GameObject* d = bag.database.get();
  const ItemData* db = d ? d->getComponent<ItemData>() : nullptr;
  if (!db) return std::to_string(id);
  return usable ? db->usable(id).itemName : db->equip(id).itemName;
}

ItemLog::Seen ItemLog::Look(const Inventory& bag) const {
  Seen s;
  s.cash = bag.cash;
  s.weapon = bag.weaponEquip;
  s.armour = bag.armorEquip;
  s.slots = bag.itemSlot;
  s.quantities = bag.itemQuantity;
  s.equipment = bag.equipment;
  // The defences are base plus bonus, while the two attack figures are the bonus alone. Without a
  // Status the six figures stay 0.
  if (const auto* st = bag.playerObject().getComponent<Status>()) {
    s.health = st->health;
    s.maxHealth = st->maxHealth;
    s.atk = st->addAtk;
    s.def = st->def + st->addDef;
    s.matk = st->addMatk;
    s.mdef = st->mdef + st->addMdef;
  }
  return s;
}

void ItemLog::LateUpdate() {
  // The player is searched for by tag while no bag is held. The frame that finds one takes the
  // baseline and returns, so a loaded bag is not reported as a change.
  if (!bag_) {
    GameObject* player = world().findWithTag(common::tags::kPlayer);
    Inventory* found = player ? player->getComponent<Inventory>() : nullptr;
    if (!found) return;
    bag_ = found;
    seen_ = Look(*found);
    Log("cash " + std::to_string(seen_.cash));
    return;
  }
  const Inventory& bag = *bag_;
  const Seen now = Look(bag);
  if (now == seen_) return;
  if (now.cash != seen_.cash) Log("cash " + std::to_string(seen_.cash) + " -> " + std::to_string(now.cash));
  if (now.slots != seen_.slots || now.quantities != seen_.quantities) {
    std::string line = "bag:";
    // Both lists can be indexed up to bagLength, because a shorter quantity list counts as the
    // bag's end.
    for (int i = 0; i < bag.bagLength(); ++i)
      if (bag.itemSlot[static_cast<std::size_t>(i)] != 0)
        line += " " + ItemName(bag, true, bag.itemSlot[static_cast<std::size_t>(i)]) + " x" +
                std::to_string(bag.itemQuantity[static_cast<std::size_t>(i)]);
    Log(line);
  }
  if (now.equipment != seen_.equipment) {
    std::string line = "equipment bag:";
    for (int id : bag.equipment)
      if (id != 0) line += " " + ItemName(bag, false, id);
    Log(line);
  }
  if (now.weapon != seen_.weapon || now.armour != seen_.armour)
    Log("worn: weapon " + (now.weapon ? ItemName(bag, false, now.weapon) : "none") + ", armour " +
        (now.armour ? ItemName(bag, false, now.armour) : "none"));
  // Health is compared along with the bonuses, so a wound or a heal prints this line too.
  if (now.health != seen_.health || now.maxHealth != seen_.maxHealth || now.atk != seen_.atk ||
      now.def != seen_.def || now.matk != seen_.matk || now.mdef != seen_.mdef)
    Log("health " + std::to_string(now.health) + "/" + std::to_string(now.maxHealth) + ", attack " +
        std::to_string(now.atk) + ", defence " + std::to_string(now.def) + ", magic attack " +
        std::to_string(now.matk) + ", magic defence " + std::to_string(now.mdef));
  // Stored last, because the lines above still need the old values, as in "cash 100 -> 80".
  seen_ = now;
}

}  // namespace rpg
