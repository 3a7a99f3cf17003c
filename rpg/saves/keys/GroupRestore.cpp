#include "rpg/saves/keys/GroupRestore.h"

#include <algorithm>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "rpg/fighters/skills/SkillData.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/saves/quests/QuestData.h"
#include "rpg/saves/quests/QuestStat.h"

using namespace engine;

namespace rpg {

namespace keys = common::keys;
using common::KeyGroup;

namespace {

// A stored array size above this is damage, not a save.
constexpr int kMostStoredEntries = 4096;
constexpr int kShortcuts = 3;
constexpr int kUnknownCount = -1;  // no database to check against: any id not negative

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int lengthOf(std::size_t n) { return static_cast<int>(n); }

// Joins a group's key names to the preference store. It holds references only, so the world and
// the group must outlive it; restoreGroup keeps it as a local for that reason.
class Reader {
 public:
  Reader(World& world, const KeyGroup& group) : world_(world), group_(group) {}
  int value(std::string_view base) const { return world_.prefs().getInt(group_.key(base)); }
  int value(std::string_view base, int index) const { return world_.prefs().getInt(group_.key(base, index)); }
  std::string text(std::string_view base) const { return world_.prefs().getString(group_.key(base)); }
  // A stored size; out of range reads as 0 with a console line.
  int size(std::string_view base) const {
    const int n = value(base);
    // Checked before storedArray allocates: 4096 is accepted, while 4097 or -1 gives an empty
    // array.
    if (n >= 0 && n <= kMostStoredEntries) return n;
    report(group_.key(base), n, "size");
    return 0;
  }
  // An id below `count` and not negative; else none with a console line.
  int id(std::string_view base, int count, std::string_view list) const {
    return checked(group_.key(base), value(base), count, list);
  }
  int id(std::string_view base, int index, int count, std::string_view list) const {
    return checked(group_.key(base, index), value(base, index), count, list);
  }
  // A value found out of range after it was read: reported, and none.
  int none(std::string_view base, int index, int v, std::string_view what) const {
    report(group_.key(base, index), v, what);
    return 0;
  }

 private:
  int checked(const std::string& key, int v, int count, std::string_view list) const {
    // With a count of 20, ids 0 to 19 pass and 20 or -1 become 0. Without a database only negative
    // ids are refused.
    if (v >= 0 && (count == kUnknownCount || v < count)) return v;
    report(key, v, list);
    return 0;
  }
  void report(const std::string& key, int v, std::string_view what) const {
    world_.console().log("Restore: " + key + " = " + std::to_string(v) + " is not a " + std::string(what) +
                         "; read as none");
  }
  World& world_;
  const KeyGroup& group_;
};

void restoreStats(Status& s, const Reader& in, const Restore& how) {
  s.level = in.value(keys::kLevel);
  s.atk = in.value(keys::kAtk);
  s.def = in.value(keys::kDef);
  s.matk = in.value(keys::kMatk);
  s.mdef = in.value(keys::kMdef);
  s.exp = in.value(keys::kExp);
  // A threshold of 0 would level up for ever.
  s.maxExp = std::max(1, in.value(keys::kMaxExp));
  s.maxHealth = in.value(keys::kMaxHp);
  // Only a slotLoad brings back the stored health; the other kinds start at the maximum. Mana is
  // filled up in every case.
  s.health = in.value(how.health == Restore::Health::Stored ? keys::kHp : keys::kMaxHp);
  s.maxMana = in.value(keys::kMaxMp);
  s.mana = s.maxMana;
  s.statusPoint = in.value(keys::kStatusPoint);
  if (how.name) s.characterName = in.text(keys::kName);
  // The id comes from a key of the "Temp" group, so only a retry asks for it.
  if (how.characterId) s.characterId = in.value(keys::kTempId);
}

void restoreBag(Inventory& bag, const Reader& in, const Restore& how) {
  const ItemData* db = bag.itemDatabase();
  const int usables = db ? lengthOf(db->usableItem.size()) : kUnknownCount;
  const int pieces = db ? lengthOf(db->equipment.size()) : kUnknownCount;
  bag.cash = in.value(keys::kCash);
  // The arrays keep their lengths.
  for (int i = 0; i < lengthOf(bag.itemSlot.size()); ++i) {
    bag.itemSlot[at(i)] = in.id(keys::kItem, i, usables, "usable item");
    // The quantity array may be shorter than the slot array, so its own length is checked too.
    if (at(i) < bag.itemQuantity.size()) bag.itemQuantity[at(i)] = in.value(keys::kItemQty, i);
  }
  for (int i = 0; i < lengthOf(bag.equipment.size()); ++i)
    bag.equipment[at(i)] = in.id(keys::kEquipment, i, pieces, "piece of equipment");
  // Cleared first, so that EquipItem below starts with no weapon in hand. Armor is simply
  // assigned, while the weapon goes through EquipItem or BareHands. With an equipment array of 8
  // the slot number passed is 13.
  bag.weaponEquip = 0;
  bag.armorEquip = in.id(keys::kArmor, pieces, "piece of equipment");
  const int weapon = in.id(keys::kWeapon, pieces, "piece of equipment");
  // A slot number past the equipment array: putting the weapon on takes nothing from the bag.
  if (weapon != 0) bag.EquipItem(weapon, bag.equipmentLength() + 5);
  else bag.BareHands();
  if (how.lockCursor) bag.world().input().setCursorLock(CursorLock::Locked);
}

// The length comes from the save rather than from the component, unlike the bag, whose arrays keep
// their size.
std::vector<int> storedArray(const Reader& in, std::string_view sizeKey, std::string_view entryKey) {
  std::vector<int> out(at(in.size(sizeKey)), 0);
  for (int i = 0; i < lengthOf(out.size()); ++i) out[at(i)] = in.value(entryKey, i);
  return out;
}

void restoreQuests(QuestStat& log, const Reader& in) {
  log.questProgress = storedArray(in, keys::kQuestSize, keys::kQuestProgress);
  log.questSlot = storedArray(in, keys::kQuestSlotSize, keys::kQuestSlot);
  // The arrays are fitted to the database before the checks, so the loops below test against the
  // final lengths.
  log.fitToDatabase();
  const QuestData* db = log.database();
  const int quests = db ? db->length() : lengthOf(log.questProgress.size());
  for (int i = 0; i < lengthOf(log.questSlot.size()); ++i) {
    int& q = log.questSlot[at(i)];
    // A quest must exist in the database and also have a progress entry: with 10 quests but 6
    // entries, quest 7 is dropped. 0 marks an empty slot and passes even when there are no
    // entries.
    if (q != 0 && (q < 0 || q >= quests || q >= lengthOf(log.questProgress.size())))
      q = in.none(keys::kQuestSlot, i, q, "quest");
  }
  for (int i = 0; i < lengthOf(log.questProgress.size()); ++i)
    if (int& p = log.questProgress[at(i)]; p < 0) p = in.none(keys::kQuestProgress, i, p, "quest step");
}

void restoreSkills(SkillWindow& skills, const Reader& in, const Restore& how) {
  const GameObject* d = skills.database.get();
  const SkillData* db = d ? d->getComponent<SkillData>() : nullptr;
  const int count = db ? lengthOf(db->skill.size()) : kUnknownCount;
  // The array is only ever lengthened, to make room for three shortcuts; entries beyond the third
  // are left as they are.
  if (lengthOf(skills.skill.size()) < kShortcuts) skills.skill.resize(at(kShortcuts), 0);
  for (int i = 0; i < kShortcuts; ++i) skills.skill[at(i)] = in.id(keys::kSkill, i, count, "skill");
  // A stage restore stops here and leaves the player's learned list untouched.
  if (!how.learnedList) return;
  for (int i = 0; i < lengthOf(skills.skillListSlot.size()); ++i)
    skills.skillListSlot[at(i)] = in.id(keys::kSkillList, i, count, "skill");
}

}  // namespace

Restore Restore::slotLoad(int slot) {
  // Differs from slotStart in one point, the health, so changes to the slot's group or marker
  // belong there.
  Restore r = slotStart(slot);
  r.health = Health::Stored;
  return r;
}

Restore Restore::slotStart(int slot) {
  const KeyGroup group = KeyGroup::slot(slot);
  return Restore{group, group.key(keys::kPreviousSave), "Slot " + std::to_string(slot)};
}

Restore Restore::stage() {
  const KeyGroup group = KeyGroup::stage();
  Restore r{group, group.key(keys::kPreviousSave), "The stage snapshot"};
  // The stage kind leaves the player's name and learned skills alone, so the values already on the
  // object remain.
  r.name = false;
  r.learnedList = false;
  r.lockCursor = true;
  return r;
}

Restore Restore::retry() {
  // The "Temp" group has no marker; a stored level (at least 1 for any player) is one.
  const KeyGroup group = KeyGroup::temp();
  Restore r{group, group.key(keys::kLevel), "The retry group"};
  r.characterId = true;
  r.lockCursor = true;
  return r;
}

bool groupWritten(World& world, const Restore& how) {
  // A marker below 1 counts as never written. Going on would overwrite the player's values with
  // whatever the store returns for missing keys.
  if (world.prefs().getInt(how.marker) >= 1) return true;
  world.console().log(how.what + " was never saved: nothing is restored");
  return false;
}

bool restoreGroup(GameObject& player, const Restore& how) {
  World& world = player.world();
  if (!groupWritten(world, how)) return false;
  const Reader in(world, how.group);
  if (auto* s = player.getComponent<Status>()) restoreStats(*s, in, how);
  else world.console().log(player.name() + " has no Status: its stats are not restored");
  if (auto* bag = player.getComponent<Inventory>()) restoreBag(*bag, in, how);
  else world.console().log(player.name() + " has no Inventory: the bag is not restored");
  if (auto* log = player.getComponent<QuestStat>()) restoreQuests(*log, in);
  else world.console().log(player.name() + " has no QuestStat: the quest log is not restored");
  if (auto* skills = player.getComponent<SkillWindow>()) {
    restoreSkills(*skills, in, how);
    // The skill window hands the shortcuts to the attack controller.
    skills->AssignAllSkill();
  } else {
    world.console().log(player.name() + " has no SkillWindow: the skills are not restored");
  }
  return true;
}

}  // namespace rpg
