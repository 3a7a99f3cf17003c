#include "common/items/ItemDataCore.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace common {

namespace {

// Built once, on first use, so the reference handed out stays valid; the price of 0 replaces the
// record's default of 10.
const Usable& blankUsable() {
  static const Usable blank = [] {
    Usable u;
    u.price = 0;
    u.unusable = true;
    return u;
  }();
  return blank;
}

const Equip& blankEquip() {
  static const Equip blank = [] {
    Equip e;
    e.price = 0;
    e.attack = 0;
    return e;
  }();
  return blank;
}

constexpr int kUsableList = 0;
constexpr int kEquipList = 1;

}  // namespace

void ItemDataCore::Fields(engine::FieldVisitor& v) {
  v.field("usableItem", usableItem);
  v.field("equipment", equipment);
}

int ItemDataCore::checked(int id, std::size_t size, int list) const {
  if (id >= 0 && static_cast<std::size_t>(id) < size) return id;
  // insert() yields true only for a new pair, so repeated lookups stay quiet; the list number
  // keeps usable 7 and equipment 7 apart.
  if (reported_.insert({list, id}).second)
    world().console().log(std::string(list == kUsableList ? "Usable item " : "Equipment ") + std::to_string(id) +
                          " is not in the item database; read as none");
  return 0;
}

int ItemDataCore::checkedUsable(int id) const { return checked(id, usableItem.size(), kUsableList); }
int ItemDataCore::checkedEquip(int id) const { return checked(id, equipment.size(), kEquipList); }

const Usable& ItemDataCore::usable(int id) const {
  const int i = checkedUsable(id);
  return static_cast<std::size_t>(i) < usableItem.size() ? usableItem[static_cast<std::size_t>(i)] : blankUsable();
}

const Equip& ItemDataCore::equip(int id) const {
  const int i = checkedEquip(id);
  return static_cast<std::size_t>(i) < equipment.size() ? equipment[static_cast<std::size_t>(i)] : blankEquip();
}

}  // namespace common
