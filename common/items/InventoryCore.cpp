/*
 * Passes the bag's state to a field visitor under fixed names. itemSlot and itemQuantity are
 * separate arrays that belong together by index, so a change to the length or order of one has to
 * be made to the other.
 */
#include "common/items/InventoryCore.h"

#include "platform/core/GameObject.h"

namespace common {

void InventoryCore::Fields(engine::FieldVisitor& v) {
  v.field("menu", menu);
  v.field("itemMenu", itemMenu);
  v.field("equipMenu", equipMenu);
  v.field("itemSlot", itemSlot);
  v.field("itemQuantity", itemQuantity);
  v.field("equipment", equipment);
  v.field("weaponEquip", weaponEquip);
  v.field("allowWeaponUnequip", allowWeaponUnequip);
  v.field("armorEquip", armorEquip);
  v.field("allowArmorUnequip", allowArmorUnequip);
  v.field("weapon", weapon);
  v.field("player", player);
  v.field("database", database);
  v.field("fistPrefab", fistPrefab);
  v.field("cash", cash);
  v.field("skin", skin);
  v.field("windowRect", windowRect);
}

}  // namespace common
