#include "rpg/saves/quests/QuestData.h"

#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"

using namespace engine;

namespace rpg {

void Quest::Fields(FieldVisitor& v) {
  v.field("questName", questName);
  v.field("icon", icon);
  v.field("description", description);
  v.field("finishProgress", finishProgress);
  v.field("rewardCash", rewardCash);
  v.field("rewardExp", rewardExp);
  v.field("rewardItemID", rewardItemID);
  v.field("rewardEquipmentID", rewardEquipmentID);
}

void QuestData::Fields(FieldVisitor& v) { v.field("questData", questData); }

bool QuestData::validId(int id) const {
  // With the default three records, ids 1 and 2 pass, while 0 and 3 are reported and refused.
  if (id >= 1 && id < length()) return true;
  world().console().log("QuestData: quest id " + std::to_string(id) + " is not in the database; read as none");
  return false;
}

// Id 0 returns record 0 without a message. The neutral record still has the defaults, such as a
// finish count of 5 and 100 cash, so test with validId before acting on the values.
const Quest& QuestData::quest(int id) const {
  static const Quest none{};
  if (id < 0 || id >= length()) return none;
  return questData[static_cast<std::size_t>(id)];
}

void QuestData::QuestClear(int id, GameObject& player) {
  if (!validId(id)) return;
  const Quest& q = quest(id);
  auto* bag = player.getComponent<Inventory>();
  if (bag) bag->cash = common::addInt(bag->cash, q.rewardCash);
  // Given before the bag check, so a player without an Inventory still gains the experience.
  if (auto* status = player.getComponent<Status>()) status->gainEXP(q.rewardExp);
  if (!bag) {
    world().console().log(player.name() + " has no Inventory: the quest's cash and items are not given");
    return;
  }
  // A reward that does not fit is lost; the bag reports "Full". Ids outside the item
  // database are given as nothing (the database reports them).
  const ItemData* items = bag->itemDatabase();
  // Without an item database the ids cannot be checked and are passed to the bag as they are.
  for (int item : q.rewardItemID)
    if (!items || items->checkedUsable(item) != 0) bag->AddItem(item, 1);
  for (int piece : q.rewardEquipmentID)
    if (!items || items->checkedEquip(piece) != 0) bag->AddEquipment(piece);
}

}  // namespace rpg
