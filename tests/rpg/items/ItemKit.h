#pragma once
// A small role-playing world for the item tests: an item database with named records, a
// player with a stat block and a bag that points at it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"

namespace rpg::testkit {

inline common::Usable usable(std::string name, int price = 10) {
  common::Usable u;
  u.itemName = std::move(name);
  u.price = price;
  return u;
}

inline common::Equip equip(std::string name, common::Equip::EqType type, int attack, int defense = 0) {
  common::Equip e;
  e.itemName = std::move(name);
  e.EquipmentType = type;
  e.attack = attack;
  e.defense = defense;
  return e;
}

struct ItemWorld {
  ItemWorld() {
    engine::GameObject& d = world.createObject("ItemDatabase");
    db = d.addComponent<ItemData>();
    db->usableItem.assign(8, common::Usable{});
    db->usableItem[0] = usable("", 0);
    for (int i = 1; i < 8; ++i) db->usableItem[static_cast<std::size_t>(i)] = usable("Item" + std::to_string(i));
    // Made in place: GCC 12 at -O3 takes the strings of a copied temporary record for unset.
    db->equipment = std::vector<common::Equip>(6);
    db->equipment[0] = equip("", common::Equip::EqType::Weapon, 0);
    db->equipment[1] = equip("Sword", common::Equip::EqType::Weapon, 10, 1);
    db->equipment[2] = equip("Axe", common::Equip::EqType::Weapon, 20);
    db->equipment[3] = equip("Mail", common::Equip::EqType::Armor, 0, 6);
    db->equipment[4] = equip("Staff", common::Equip::EqType::Weapon, 2);
    db->equipment[4].magicAttack = 9;
    db->equipment[5] = equip("Robe", common::Equip::EqType::Armor, 1, 2);
    db->equipment[5].magicDefense = 4;

    engine::GameObject& p = world.createObject("Player");
    p.setTag("Player");
    status = p.addComponent<Status>();
    status->atk = 5;
    status->matk = 3;
    status->health = 40;
    bag = p.addComponent<Inventory>();
    bag->database = d;
  }

  // The pointers below lead to components on this world's objects.
  engine::World world;
  ItemData* db = nullptr;
  Status* status = nullptr;
  Inventory* bag = nullptr;
};

}  // namespace rpg::testkit
