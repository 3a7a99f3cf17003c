#pragma once
// A small role-playing world for the saves tests: an item database, a quest database of
// three real quests, a skill database, and a player with a stat block, bag, quest log and
// skill window that point at them.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "rpg/fighters/skills/SkillData.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/saves/quests/QuestData.h"
#include "rpg/saves/quests/QuestStat.h"

namespace rpg::testkit {

struct SaveWorld {
  SaveWorld() {
    engine::GameObject& d = world.createObject("Databases");
    items = d.addComponent<ItemData>();
    items->usableItem.assign(6, common::Usable{});
    items->equipment = std::vector<common::Equip>(4);  // in place, as in ItemKit.h
    items->equipment[0].attack = 0;  // none
    items->equipment[1].itemName = "Sword";
    items->equipment[1].EquipmentType = common::Equip::EqType::Weapon;
    items->equipment[1].attack = 10;
    items->equipment[2].itemName = "Mail";
    items->equipment[2].EquipmentType = common::Equip::EqType::Armor;
    items->equipment[2].defense = 6;
    items->equipment[2].attack = 0;
    quests = d.addComponent<QuestData>();
    quests->questData.assign(4, Quest{});
    for (int i = 1; i < 4; ++i) quests->questData[static_cast<std::size_t>(i)].questName = "Quest" + std::to_string(i);
    quests->questData[2].finishProgress = 2;
    skillDb = d.addComponent<SkillData>();
    skillDb->skill.assign(5, Skil{});

    player = &makePlayer("Player");
  }

  // Sets status, bag, log and skills to the new components but leaves player as it was. A test
  // that makes a second player therefore has to keep the returned reference.
  engine::GameObject& makePlayer(const std::string& name) {
    engine::GameObject& p = world.createObject(name);
    p.setTag("Player");
    status = p.addComponent<Status>();
    bag = p.addComponent<Inventory>();
    bag->database = world.find("Databases");
    log = p.addComponent<QuestStat>();
    log->questDataBase = world.find("Databases");
    skills = p.addComponent<SkillWindow>();
    skills->database = world.find("Databases");
    return p;
  }

  // The player's collider, for trigger contacts.
  engine::Collider& playerCollider() {
    // Reuses a collider that is already there, so repeated calls do not add a second one.
    if (auto* c = player->getComponent<engine::SphereCollider>()) return *c;
    return *player->addComponent<engine::SphereCollider>();
  }
  // One frame sees the key down and the next sees it released, so a second press of the same key
  // counts as a new one.
  void press(const char* key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
    world.step();
  }

  // A player worth saving: every field away from its default.
  void fillPlayer() {
    status->characterName = "Aria";
    status->characterId = 1;
    status->level = 7;
    status->atk = 11;
    status->def = 12;
    status->matk = 13;
    status->mdef = 14;
    status->exp = 15;
    status->maxExp = 303;
    status->maxHealth = 220;
    status->health = 90;
    status->maxMana = 160;
    status->mana = 20;
    status->statusPoint = 4;
    bag->cash = 730;
    bag->itemSlot[1] = 3;
    bag->itemQuantity[1] = 4;
    bag->itemSlot[10] = 5;
    bag->itemQuantity[10] = 2;
    bag->equipment[0] = 2;
    bag->armorEquip = 2;
    // Sized to the four quests of the database. Quest 2 is held with 1 of 2 done, and quest 3
    // carries 15, the count a cleared quest has.
    log->questProgress.assign(4, 0);
    log->questProgress[2] = 1;
    log->questProgress[3] = 15;
    log->questSlot = {2, 0, 0, 0, 0};
    skills->skill = {4, 0, 3};
    skills->skillListSlot[0] = 4;
    skills->skillListSlot[1] = 3;
  }

  // Owns the objects behind the pointers below. Destroying a player through the world does not
  // reset those pointers, so they must not be used until they are set again.
  engine::World world;
  ItemData* items = nullptr;
  QuestData* quests = nullptr;
  SkillData* skillDb = nullptr;
  engine::GameObject* player = nullptr;
  Status* status = nullptr;
  Inventory* bag = nullptr;
  QuestStat* log = nullptr;
  SkillWindow* skills = nullptr;
};

}  // namespace rpg::testkit
