#include "common/saves/PlayerSections.h"

#include <cstddef>

#include "common/fighters/StatBlock.h"
#include "common/items/InventoryCore.h"
#include "common/saves/QuestStatCore.h"
#include "common/skills/SkillWindowCore.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"

namespace common {

namespace {
// Array lengths become size keys and loop bounds; the arrays stay far below the int range.
int lengthOf(const std::vector<int>& v) { return static_cast<int>(v.size()); }
}  // namespace

void writeStats(KeyWriter& out, const StatBlock& s, bool withHealth) {
  out.setInt(keys::kLevel, s.level);
  out.setInt(keys::kAtk, s.atk);
  out.setInt(keys::kDef, s.def);
  out.setInt(keys::kMatk, s.matk);
  out.setInt(keys::kMdef, s.mdef);
  out.setInt(keys::kExp, s.exp);
  out.setInt(keys::kMaxExp, s.maxExp);
  out.setInt(keys::kMaxHp, s.maxHealth);
  if (withHealth) out.setInt(keys::kHp, s.health);
  out.setInt(keys::kMaxMp, s.maxMana);
  out.setInt(keys::kStatusPoint, s.statusPoint);
}

// Unlike the quests, the bag gets no size keys, so a reader has to know the slot counts by itself.
void writeBag(KeyWriter& out, const InventoryCore& bag) {
  out.setInt(keys::kCash, bag.cash);
  // The quantities are walked with the bag's length; a missing quantity is stored as 0.
  for (int i = 0; i < lengthOf(bag.itemSlot); ++i) {
    const auto at = static_cast<std::size_t>(i);
    out.setInt(keys::kItem, i, bag.itemSlot[at]);
    // Three item slots with two quantities store 0 for index 2.
    out.setInt(keys::kItemQty, i, at < bag.itemQuantity.size() ? bag.itemQuantity[at] : 0);
  }
  for (int i = 0; i < lengthOf(bag.equipment); ++i)
    out.setInt(keys::kEquipment, i, bag.equipment[static_cast<std::size_t>(i)]);
  out.setInt(keys::kWeapon, bag.weaponEquip);
  out.setInt(keys::kArmor, bag.armorEquip);
}

void writeQuests(KeyWriter& out, const QuestStatCore& quests) {
  // Written even for an empty list, as 0 with no entries after it.
  out.setInt(keys::kQuestSize, lengthOf(quests.questProgress));
  for (int i = 0; i < lengthOf(quests.questProgress); ++i)
    out.setInt(keys::kQuestProgress, i, quests.questProgress[static_cast<std::size_t>(i)]);
  out.setInt(keys::kQuestSlotSize, lengthOf(quests.questSlot));
  for (int i = 0; i < lengthOf(quests.questSlot); ++i)
    out.setInt(keys::kQuestSlot, i, quests.questSlot[static_cast<std::size_t>(i)]);
}

void writeSkills(KeyWriter& out, const SkillWindowCore& skills, bool withList) {
  // Always three shortcuts; one the array lacks is stored as none.
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<std::size_t>(i);
    out.setInt(keys::kSkill, i, at < skills.skill.size() ? skills.skill[at] : 0);
  }
  // Leaves the group without any learned-skill keys, not with zeros.
  if (!withList) return;
  for (int i = 0; i < lengthOf(skills.skillListSlot); ++i)
    out.setInt(keys::kSkillList, i, skills.skillListSlot[static_cast<std::size_t>(i)]);
}

void saveAtDeath(engine::World& world, const std::string& who, const PlayerParts& parts, const PartNames& names,
                 const KeyWriter& keys) {
  auto missing = [&](const void* part, const char* type, const char* what) {
    if (!part) world.console().log(who + " has no " + type + ": " + what + " is not saved");
  };
  missing(parts.bag, names.bag, "the bag");
  missing(parts.quests, names.quests, "the quest log");
  missing(parts.skills, names.skills, "the skill list");
  keys.writeTo(world.prefs());
  world.console().log("Saved");
}

KeyWriter tempGroup(const PlayerParts& player) {
  KeyWriter out(KeyGroup::temp());
  writeTempGroup(out, player);
  return out;
}

void writeTempGroup(KeyWriter& out, const PlayerParts& player) {
  if (const StatBlock* s = player.status) {
    out.setString(keys::kName, s->characterName);
    out.setInt(keys::kTempId, s->characterId);
    writeStats(out, *s, false);
  }
  if (player.bag) writeBag(out, *player.bag);
  if (player.quests) writeQuests(out, *player.quests);
  if (player.skills) writeSkills(out, *player.skills, true);
}

}  // namespace common
