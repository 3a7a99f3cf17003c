#include "rpg/items/inventory/Inventory.h"

#include <cstdint>
#include <string>

#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/EquipmentNotices.h"

using namespace engine;
using common::addInt;
using common::Equip;

namespace rpg {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Taken off when there is no database to name the piece.
const Equip& noEquipment() {
  // Static so that the returned reference stays valid. Attack is set to 0 outright, whatever a new
  // record starts with.
  static const Equip none = [] {
    Equip e;
    e.attack = 0;
    return e;
  }();
  return none;
}

}  // namespace

void Inventory::Describe(TypeBuilder<Inventory>& t) {
  t.op("UseItem", &Inventory::UseItem)
      .op("RemoveWeaponMesh", &Inventory::RemoveWeaponMesh)
      .op("UnEquip", &Inventory::UnEquip)
      .op("BareHands", &Inventory::BareHands)
      .op("AutoSortItem", &Inventory::AutoSortItem)
      .op("AutoSortEquipment", &Inventory::AutoSortEquipment)
      .op("OnOffMenu", &Inventory::OnOffMenu)
      .op("ResetPosition", &Inventory::ResetPosition);
}

// The shorter list sets the length, so an index below it is valid in both: 10 ids and 8 quantities
// make a bag of 8.
int Inventory::bagLength() const {
  return static_cast<int>(itemSlot.size() < itemQuantity.size() ? itemSlot.size() : itemQuantity.size());
}

// Falls back to the bag's own object, which covers calls made before Start has filled in `player`.
GameObject& Inventory::playerObject() const {
  GameObject* p = player.get();
  return p ? *p : gameObject();
}

const ItemData* Inventory::itemDatabase() const {
  GameObject* d = database.get();
  const ItemData* db = d ? d->getComponent<ItemData>() : nullptr;
  if (!db && !reportedNoDatabase_) world().console().log("Inventory: no item database; its steps are skipped");
  reportedNoDatabase_ = !db;
  return db;
}

void Inventory::Start() {
  if (!player) player = gameObject();
  RecalculateBonuses();
}

void Inventory::RecalculateBonuses() {
  const ItemData* db = itemDatabase();
  auto* status = playerObject().getComponent<Status>();
  if (!db || !status) return;
  // An empty worn slot is id 0 and reads whatever record the database returns for it.
  const Equip& w = db->equip(weaponEquip);
  const Equip& a = db->equip(armorEquip);
  // The sums replace the old bonuses rather than add to them, so repeated calls do not pile up: a
  // weapon with 12 attack and an armour with 3 give 15 each time.
  status->weaponAtk = addInt(w.attack, a.attack);
  status->addDef = addInt(w.defense, a.defense);
  status->weaponMatk = addInt(w.magicAttack, a.magicAttack);
  status->addMdef = addInt(w.magicDefense, a.magicDefense);
  status->CalculateStatus();
}

// The scan stops at the first empty slot, so a gap before an existing stack splits it: with ids 5,
// 0, 7, adding 7 fills the middle slot instead of joining the last. Closing gaps after a removal
// is what keeps one stack per id.
bool Inventory::AddItem(int id, int quan) {
  // The first slot holding the id or empty takes it; id 0 matches an empty slot, so its
  // quantity lands there while the slot stays empty.
  for (int i = 0; i < bagLength(); ++i) {
    if (itemSlot[at(i)] == id) {
      itemQuantity[at(i)] = addInt(itemQuantity[at(i)], quan);
      return false;
    }
    if (itemSlot[at(i)] == 0) {
      itemSlot[at(i)] = id;
      itemQuantity[at(i)] = quan;
      return false;
    }
  }
  world().console().log(kFull);
  return true;
}

bool Inventory::AddEquipment(int id) {
  for (int& slot : equipment)
    if (slot == 0) {
      slot = id;
      return false;
    }
  world().console().log(kFull);
  return true;
}

// Fills each gap with the next held item, so the order is kept: ids 0, 5, 0, 7 become 5, 0, 0, 7
// and then 5, 7, 0, 0. Quantities move with their ids.
void Inventory::AutoSortItem() {
  const int n = bagLength();
  for (int i = 0; i < n; ++i) {
    if (itemSlot[at(i)] != 0) continue;
    for (int j = i + 1; j < n; ++j)
      if (itemSlot[at(j)] > 0) {
        itemSlot[at(i)] = itemSlot[at(j)];
        itemQuantity[at(i)] = itemQuantity[at(j)];
        itemSlot[at(j)] = 0;
        itemQuantity[at(j)] = 0;
        break;
      }
  }
}

void Inventory::AutoSortEquipment() {
  const int n = equipmentLength();
  for (int i = 0; i < n; ++i) {
    if (equipment[at(i)] != 0) continue;
    for (int j = i + 1; j < n; ++j)
      if (equipment[at(j)] > 0) {
        equipment[at(i)] = equipment[at(j)];
        equipment[at(j)] = 0;
        break;
      }
  }
}

// For usable items the first slot with the id decides alone, and further stacks are not added up.
// For equipment `qty` is not looked at; one piece is enough.
bool Inventory::CheckItem(int id, int type, int qty) const {
  if (type == static_cast<int>(common::ItType::Usable)) {
    for (int i = 0; i < bagLength(); ++i)
      if (itemSlot[at(i)] == id) return itemQuantity[at(i)] >= qty;
    return false;
  }
  if (type == static_cast<int>(common::ItType::Equipment)) {
    for (int slot : equipment)
      if (slot == id) return true;
  }
  return false;
}

int Inventory::FindItemSlot(int id) const {
  for (int i = 0; i < bagLength(); ++i)
    if (itemSlot[at(i)] == id) return i;
  world().console().log(kNoItem);
  return bagLength() + kNotFound;
}

int Inventory::FindEquipmentSlot(int id) const {
  for (int i = 0; i < equipmentLength(); ++i)
    if (equipment[at(i)] == id) return i;
  world().console().log(kNoItem);
  return equipmentLength() + kNotFound;
}

// The result says whether anything was taken, not whether the full amount was there: asking 5 of a
// stack of 3 empties the slot and returns true.
bool Inventory::RemoveItem(int id, int amount) {
  const int s = FindItemSlot(id);
  if (s < 0 || s >= bagLength()) return false;
  bool removed = false;
  if (itemQuantity[at(s)] > 0) {
    // Subtracts in 64 bits, so the difference cannot overflow before it is clamped back to int.
    itemQuantity[at(s)] = common::clampInt(std::int64_t{itemQuantity[at(s)]} - amount);
    removed = true;
  }
  if (itemQuantity[at(s)] < 1) {
    itemSlot[at(s)] = 0;
    itemQuantity[at(s)] = 0;
    AutoSortItem();
  }
  return removed;
}

bool Inventory::RemoveEquipment(int id) {
  const int s = FindEquipmentSlot(id);
  if (s < 0 || s >= equipmentLength()) return false;
  equipment[at(s)] = 0;
  AutoSortEquipment();
  return true;
}

// Applies the record's effects to the stats but does not lower the stack; that is RemoveItem's
// work.
void Inventory::UseItem(int id) {
  const ItemData* db = itemDatabase();
  auto* status = playerObject().getComponent<Status>();
  if (!db || !status) return;
  const common::Usable& r = db->usable(id);
  status->Heal(r.hpRecover, r.mpRecover);
  // Permanent: defence acts at once, attack reaches the totals at the next recalculation.
  status->atk = addInt(status->atk, r.atkPlus);
  status->def = addInt(status->def, r.defPlus);
  status->matk = addInt(status->matk, r.matkPlus);
  status->mdef = addInt(status->mdef, r.mdefPlus);
  AutoSortItem();
}

// `slot` is the bag position the piece comes from; a value outside the list clears nothing. Id 0
// means no piece and is ignored.
void Inventory::EquipItem(int id, int slot) {
  if (id == 0) return;
  if (!player) player = gameObject();
  const ItemData* db = itemDatabase();
  if (!db || db->checkedEquip(id) == 0) return;
  const Equip& r = db->equip(id);
  int previous = 0;
  if (!r.isWeapon()) {
    previous = armorEquip;
    armorEquip = id;
  } else {
    previous = weaponEquip;
    weaponEquip = id;
    if (r.model && !weapon.empty()) RefitHolders(r);
  }
  // Freed before the previous piece goes back, so a swap out of a full bag has room for it:
  // wearing 3 and putting on 8 from slot 2 empties slot 2, closes the gap and stores 3 in the
  // first empty slot.
  if (slot >= 0 && slot < equipmentLength()) equipment[at(slot)] = 0;
  EquipmentNotices::of(world()).announce({EquipmentChange::Kind::PutOn, playerObject(), id, r, {}});
  RecalculateBonuses();
  AutoSortEquipment();
  // Nothing worn before writes 0 into an empty slot; a full bag loses the piece ("Full").
  AddEquipment(previous);
}

// The first holder always gets the new mesh, the others only with assignAllWeapon. Without it, of
// three holders the first is refitted and the other two are hidden. An empty entry ends the list.
void Inventory::RefitHolders(const Equip& record) {
  GameObject& model = *record.model;
  for (std::size_t j = 0; j < weapon.size() && weapon[j]; ++j) {
    if (j == 0 || record.assignAllWeapon) {
      RefitHolder(j, model);
    } else {
      HideHolders(j);
      return;
    }
  }
}

void Inventory::RefitHolder(std::size_t j, GameObject& model) {
  GameObject& holder = *weapon[j];
  // Shown again first, as an earlier HideHolders may have switched it off; if no mesh is made,
  // this holder stays in use.
  holder.setActive(true);
  GameObject* made = world().instantiate(model, holder.transform().position(), holder.transform().rotation());
  if (!made) {
    world().console().log("Inventory: the weapon mesh was not made; the holder stays");
    return;
  }
  // The parent is read from the old holder, so this has to happen before that holder is destroyed.
  made->transform().setParent(holder.transform().parent(), true);
  world().destroy(holder);
  // The new mesh becomes the holder, so the next weapon replaces it in turn.
  weapon[j] = *made;
}

void Inventory::HideHolders(std::size_t from) {
  for (std::size_t j = from; j < weapon.size() && weapon[j]; ++j) weapon[j]->setActive(false);
}

void Inventory::RemoveWeaponMesh() { HideHolders(0); }

void Inventory::UnEquip(int id) {
  if (!player) player = gameObject();
  const ItemData* db = itemDatabase();
  if (!db || db->checkedEquip(id) == 0) return;
  // The record's own type decides: a weapon without a mesh is still the weapon.
  const Equip& r = db->equip(id);
  const bool isWeapon = r.isWeapon();
  // `id` only tells weapon from armour; the piece returned to the bag is the one worn. With a full
  // bag it stays on and nothing else changes.
  if (AddEquipment(isWeapon ? weaponEquip : armorEquip)) return;
  if (isWeapon) {
    TakeOffWeapon(r);
    return;
  }
  armorEquip = 0;
  RecalculateBonuses();
}

// Clears the weapon without putting it back in the bag, unlike UnEquip, and works without a
// database too.
void Inventory::BareHands() {
  if (!player) player = gameObject();
  const ItemData* db = itemDatabase();
  TakeOffWeapon(db ? db->equip(0) : noEquipment());
}

void Inventory::TakeOffWeapon(const Equip& record) {
  // Cleared before the announcement and the recalculation, so listeners and the new bonuses no
  // longer see the old weapon as worn.
  weaponEquip = 0;
  if (!fistPrefab) world().console().log("Inventory: no bare-hands carrier; the attacks spawn none");
  EquipmentNotices::of(world()).announce({EquipmentChange::Kind::WeaponOff, playerObject(), 0, record, fistPrefab});
  HideHolders(0);
  RecalculateBonuses();
}

}  // namespace rpg
