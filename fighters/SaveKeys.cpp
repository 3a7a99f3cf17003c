/*
 * Collects a player's components and turns their values into named preference entries.
 * PlayerParts::of finds the components, tempGroup feeds those present to the section writers, and
 * each of these appends to a KeyWriter. Its writeTo then sends the entries to the store in the
 * order they were added.
 */
#include "fighters/SaveKeys.h"

#include <cstddef>

#include "fighters/Inventory.h"
#include "fighters/QuestStat.h"
#include "fighters/SkillWindow.h"
#include "fighters/Status.h"
#include "platform/core/GameObject.h"

namespace fighters {

std::string KeyGroup::key(std::string_view base) const {
  std::string k = prefix_;
  k += base;
  // An absent slot adds nothing, but slot 0 counts as present and appends "0".
  if (slot_) k += std::to_string(*slot_);
  return k;
}

std::string KeyGroup::key(std::string_view base, int index) const {
  std::string k = prefix_;
  k += base;
  // The index comes before the slot, with no separator: index 3 in slot 1 ends the key in "31".
  // Swapping the two would change the name of stored array entries.
  k += std::to_string(index);
  if (slot_) k += std::to_string(*slot_);
  return k;
}

// The full key is built now and appended; an earlier entry with the same key stays in the list and
// is written first.
void KeyWriter::setInt(std::string_view base, int value) { entries_.emplace_back(group_.key(base), value); }

void KeyWriter::setInt(std::string_view base, int index, int value) {
  entries_.emplace_back(group_.key(base, index), value);
}

void KeyWriter::setString(std::string_view base, std::string value) {
  entries_.emplace_back(group_.key(base), std::move(value));
}

void KeyWriter::writeTo(engine::PrefStore& prefs) const {
  for (const auto& [key, value] : entries_) {
    // The get_if tests give null for a type the value does not hold, so the final std::get is
    // reached with neither an int nor a float.
    if (const int* i = std::get_if<int>(&value)) prefs.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) prefs.setFloat(key, *f);
    else prefs.setString(key, std::get<std::string>(value));
  }
}

PlayerParts PlayerParts::of(const engine::GameObject& player) {
  // The braces fill the members by position, so this order must match their declaration. A
  // component the player lacks leaves its pointer null, which tempGroup checks; the pointers do
  // not own what they point to.
  return {player.getComponent<Status>(), player.getComponent<Inventory>(), player.getComponent<QuestStat>(),
          player.getComponent<SkillWindow>()};
}

namespace {
// Array lengths become size keys and loop bounds; the arrays stay far below the int range.
int lengthOf(const std::vector<int>& v) { return static_cast<int>(v.size()); }
}  // namespace

// Writes the list entries without their count, so a reader needs the slot numbers from elsewhere.
void writeBag(KeyWriter& out, const Inventory& bag) {
  out.setInt(keys::kCash, bag.cash);
  // The quantities are walked with the bag's length; a missing quantity is stored as 0.
  for (int i = 0; i < lengthOf(bag.itemSlot); ++i) {
    const auto at = static_cast<std::size_t>(i);
    out.setInt(keys::kItem, i, bag.itemSlot[at]);
    // The bound is checked before the read: with five slots and four quantities, index 4 stores 0.
    out.setInt(keys::kItemQty, i, at < bag.itemQuantity.size() ? bag.itemQuantity[at] : 0);
  }
  for (int i = 0; i < lengthOf(bag.equipment); ++i)
    out.setInt(keys::kEquipment, i, bag.equipment[static_cast<std::size_t>(i)]);
  out.setInt(keys::kWeapon, bag.weaponEquip);
  out.setInt(keys::kArmor, bag.armorEquip);
}

void writeQuests(KeyWriter& out, const QuestStat& quests) {
  // The count goes out ahead of the entries, so a reader can size its list first.
  out.setInt(keys::kQuestSize, lengthOf(quests.questProgress));
  for (int i = 0; i < lengthOf(quests.questProgress); ++i)
    out.setInt(keys::kQuestProgress, i, quests.questProgress[static_cast<std::size_t>(i)]);
  out.setInt(keys::kQuestSlotSize, lengthOf(quests.questSlot));
  for (int i = 0; i < lengthOf(quests.questSlot); ++i)
    out.setInt(keys::kQuestSlot, i, quests.questSlot[static_cast<std::size_t>(i)]);
}

void writeSkills(KeyWriter& out, const SkillWindow& skills, bool withList) {
  // Always three shortcuts; one the array lacks is stored as none.
  for (int i = 0; i < 3; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A list of two shortcuts still gives three keys, the one for index 2 holding 0.
    out.setInt(keys::kSkill, i, at < skills.skill.size() ? skills.skill[at] : 0);
  }
  if (!withList) return;
  for (int i = 0; i < lengthOf(skills.skillListSlot); ++i)
    out.setInt(keys::kSkillList, i, skills.skillListSlot[static_cast<std::size_t>(i)]);
}

KeyWriter tempGroup(const PlayerParts& player) {
  // The values are copied into the writer, so later changes to the player do not reach the
  // entries.
  KeyWriter out(KeyGroup::temp());
  // Without a Status the name and stat keys are left out, while the other sections are still
  // written.
  if (const Status* s = player.status) {
    out.setString(keys::kName, s->characterName);
    out.setInt(keys::kTempId, s->characterId);
    out.setInt(keys::kLevel, s->level);
    out.setInt(keys::kAtk, s->atk);
    out.setInt(keys::kDef, s->def);
    out.setInt(keys::kMatk, s->matk);
    out.setInt(keys::kMdef, s->mdef);
    out.setInt(keys::kExp, s->exp);
    out.setInt(keys::kMaxExp, s->maxExp);
    out.setInt(keys::kMaxHp, s->maxHealth);
    out.setInt(keys::kMaxMp, s->maxMana);
    out.setInt(keys::kStatusPoint, s->statusPoint);
  }
  if (player.bag) writeBag(out, *player.bag);
  if (player.quests) writeQuests(out, *player.quests);
  if (player.skills) writeSkills(out, *player.skills, true);
  return out;
}

}  // namespace fighters
