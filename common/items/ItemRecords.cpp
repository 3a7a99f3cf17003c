/*
 * Hands the members of each record type to a field visitor under their names. Recipes nest:
 * CraftData passes a list of Ingredients and one more as the result, and that type has a Fields of
 * its own. The enums of Equip are passed with their number of values, while the kind of an
 * ingredient travels as a plain int.
 */
#include "common/items/ItemRecords.h"

#include "platform/core/GameObject.h"

namespace common {

void Usable::Fields(engine::FieldVisitor& v) {
  v.field("itemName", itemName);
  v.field("icon", icon);
  v.field("model", model);
  v.field("description", description);
  v.field("price", price);
  v.field("hpRecover", hpRecover);
  v.field("mpRecover", mpRecover);
  v.field("atkPlus", atkPlus);
  v.field("defPlus", defPlus);
  v.field("matkPlus", matkPlus);
  v.field("mdefPlus", mdefPlus);
  v.field("unusable", unusable);
}

void Equip::Fields(engine::FieldVisitor& v) {
  v.field("itemName", itemName);
  v.field("icon", icon);
  v.field("model", model);
  v.field("assignAllWeapon", assignAllWeapon);
  v.field("description", description);
  v.field("price", price);
  v.field("weaponType", weaponType);
  v.field("attack", attack);
  v.field("defense", defense);
  v.field("magicAttack", magicAttack);
  v.field("magicDefense", magicDefense);
  // The count must match the enum, here 2 for Weapon and Armor, so a new kind needs both changed.
  v.field("EquipmentType", EquipmentType, kEqTypeCount);
  v.field("attackPrefab", attackPrefab);
  v.field("attackCombo", attackCombo);
  v.field("idleAnimation", idleAnimation);
  v.field("runAnimation", runAnimation);
  v.field("rightAnimation", rightAnimation);
  v.field("leftAnimation", leftAnimation);
  v.field("backAnimation", backAnimation);
  v.field("jumpAnimation", jumpAnimation);
  v.field("whileAttack", whileAttack, kWhileAtkCount);
  v.field("attackSpeed", attackSpeed);
  v.field("attackDelay", attackDelay);
}

void Ingredients::Fields(engine::FieldVisitor& v) {
  v.field("itemId", itemId);
  // Any number is kept: a kind outside the two is read and then ignored by its users.
  int kind = static_cast<int>(itemType);
  // The visitor works on the local int, so a value it writes reaches the record only through the
  // cast that follows.
  v.field("itemType", kind);
  itemType = static_cast<ItType>(kind);
  v.field("quantity", quantity);
}

void CraftData::Fields(engine::FieldVisitor& v) {
  v.field("itemName", itemName);
  v.field("ingredient", ingredient);
  v.field("gotItem", gotItem);
}

}  // namespace common
