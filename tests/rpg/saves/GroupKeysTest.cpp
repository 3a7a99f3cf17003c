// The key groups of the role-playing saves: the naming rule with two-digit indices, the
// order each writer keeps, the stage snapshot kept apart from the slots, the round trip
// of every restore variant, and the restores that are skipped or read damaged values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveKit.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "rpg/items/inventory/EquipmentNotices.h"
#include "rpg/saves/keys/GroupRestore.h"
#include "rpg/saves/keys/PlayerKeys.h"

using namespace engine;
using namespace rpg;
using common::KeyGroup;
using rpg::testkit::SaveWorld;

namespace {

// Checks how a player's state is turned into named preference keys and back. The writers
// slotGroup, stageGroup and tempGroup collect entries in order, writeTo stores them, and
// restoreGroup reads one group into a player after checking that it was ever saved. The tests
// compare names and order first, then whole round trips, then missing and damaged groups. The
// helper here drops the values, so an order can be compared as a plain list of names.
std::vector<std::string> namesOf(const common::KeyWriter& w) {
  std::vector<std::string> out;
  for (const auto& e : w.entries()) out.push_back(e.first);
  return out;
}

// In a slot group the slot number comes last, after the index: index 0 in slot 2 is Item02, and
// index 1 in slot 0 is Item10. Stage and temp groups put a word in front instead, because a bare
// index 10 would also give Item10 and collide with slot 0.
TEST(KeyNames, IndexThenSlotWithNothingBetween) {
  struct Case {
    KeyGroup group;
    std::string_view base;
    int index;  // -1: a value, not an array entry
    std::string key;
  };
  const Case cases[] = {
      {KeyGroup::slot(2), "Item", 0, "Item02"},
      {KeyGroup::slot(2), "ItemQty", 0, "ItemQty02"},
      {KeyGroup::slot(0), "Skill", 1, "Skill10"},
      {KeyGroup::slot(1), "SkillList", 15, "SkillList151"},
      {KeyGroup::slot(0), "Questp", 12, "Questp120"},
      {KeyGroup::slot(2), "PlayerLevel", -1, "PlayerLevel2"},
      {KeyGroup::slot(0), "Item", 1, "Item10"},
      {KeyGroup::stage(), "Item", 10, "StageItem10"},
      {KeyGroup::stage(), "ItemQty", 11, "StageItemQty11"},
      {KeyGroup::stage(), "Questp", 12, "StageQuestp12"},
      {KeyGroup::stage(), "PreviousSave", -1, "StagePreviousSave"},
      {KeyGroup::temp(), "Questp", 12, "TempQuestp12"},
      {KeyGroup::temp(), "Cash", -1, "TempCash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A negative index picks the overload without an index, so PlayerLevel in slot 2 becomes
    // PlayerLevel2.
    EXPECT_EQ(c.index < 0 ? c.group.key(c.base) : c.group.key(c.base, c.index), c.key);
  }
}

class GroupKeysTest : public ::testing::Test, public SaveWorld {
 protected:
  // A writer makes one key per array element, so cutting the arrays keeps the expected lists
  // short. Their lengths decide how many names appear: two bag places give two Item and ItemQty
  // pairs.
  void shortArrays() {
    bag->itemSlot = {1, 2};
    bag->itemQuantity = {5, 6};
    bag->equipment = {3};
    log->questProgress = {0, 3};
    log->questSlot = {1};
    skills->skill = {1, 2, 3};
    skills->skillListSlot = {1, 2};
  }
  int prefInt(const std::string& key) { return world.prefs().getInt(key); }
};

TEST_F(GroupKeysTest, TheSlotGroupIsWrittenInItsOrder) {
  shortArrays();
  // PlayerX, PlayerY and PlayerZ carry no slot number, so all slots share them. Item and quantity
  // alternate by index, while each quest array is preceded by its size, which a restore needs
  // before reading the entries.
  const std::vector<std::string> expected = {
      "PreviousSave1", "Name1", "PlayerX", "PlayerY", "PlayerZ", "PlayerID1", "PlayerLevel1", "PlayerATK1",
      "PlayerDEF1", "PlayerMATK1", "PlayerMDEF1", "PlayerEXP1", "PlayerMaxEXP1", "PlayerMaxHP1", "PlayerHP1",
      "PlayerMaxMP1", "PlayerSTP1", "Cash1", "Item01", "ItemQty01", "Item11", "ItemQty11", "Equipm01",
      "WeaEquip1", "ArmoEquip1", "QuestSize1", "Questp01", "Questp11", "QuestSlotSize1", "Questslot01",
      "Skill01", "Skill11", "Skill21", "SkillList01", "SkillList11"};
  EXPECT_EQ(namesOf(slotGroup(PlayerParts::of(*player), 1, {1, 2, 3})), expected);
}

TEST_F(GroupKeysTest, TheStageGroupHasItsOwnNamesAndAMarker) {
  shortArrays();
  // Compared with a slot, the snapshot has no name, character id, current health or learned skill
  // list. The position keys are the same ones the slots use.
  const std::vector<std::string> expected = {
      "StagePreviousSave", "PlayerX", "PlayerY", "PlayerZ", "StagePlayerLevel", "StagePlayerATK",
      "StagePlayerDEF", "StagePlayerMATK", "StagePlayerMDEF", "StagePlayerEXP", "StagePlayerMaxEXP",
      "StagePlayerMaxHP", "StagePlayerMaxMP", "StagePlayerSTP", "StageCash", "StageItem0", "StageItemQty0",
      "StageItem1", "StageItemQty1", "StageEquipm0", "StageWeaEquip", "StageArmoEquip", "StageQuestSize",
      "StageQuestp0", "StageQuestp1", "StageQuestSlotSize", "StageQuestslot0", "StageSkill0", "StageSkill1",
      "StageSkill2"};
  EXPECT_EQ(namesOf(stageGroup(PlayerParts::of(*player), {1, 2, 3})), expected);
}

TEST_F(GroupKeysTest, AStageSaveLeavesTheSlotsAndASlotSaveTheStage) {
  fillPlayer();
  // Slot 0 is written first, so that the stage save that follows has something to overwrite if the
  // names ever met.
  slotGroup(PlayerParts::of(*player), 0, {}).writeTo(world.prefs());
  ASSERT_EQ(prefInt("Item10"), 3);  // bag index 1 of slot 0
  bag->itemSlot[1] = 0;
  // Index 10 is the telling case: without its prefix the stage key would be Item10, which already
  // holds bag index 1 of slot 0.
  bag->itemSlot[10] = 4;
  log->questProgress[2] = 0;
  stageGroup(PlayerParts::of(*player), {}).writeTo(world.prefs());
  EXPECT_EQ(prefInt("Item10"), 3);
  EXPECT_EQ(prefInt("StageItem10"), 4);
  // Now the other way round: the slot save writes 1 to Item10 and must leave the snapshot's 0 at
  // index 1 and 4 at index 10.
  bag->itemSlot[1] = 1;
  slotGroup(PlayerParts::of(*player), 0, {}).writeTo(world.prefs());
  EXPECT_EQ(prefInt("StageItem1"), 0);
  EXPECT_EQ(prefInt("StageItem10"), 4);

  // Both groups are read back into the same player, so each restore has to replace what the other
  // one left there.
  ASSERT_TRUE(restoreGroup(*player, Restore::stage()));
  EXPECT_EQ(bag->itemSlot[1], 0);
  EXPECT_EQ(bag->itemSlot[10], 4);
  ASSERT_TRUE(restoreGroup(*player, Restore::slotStart(0)));
  EXPECT_EQ(bag->itemSlot[1], 1);
}

// One way of restoring, paired with the writer whose group it reads. The flags say which fields
// that way brings back, since the variants differ there; everything else is expected to be equal.
// Both functions are plain pointers, so the lambdas given for them cannot capture anything.
struct Variant {
  const char* name;
  Restore (*restore)();
  common::KeyWriter (*write)(const PlayerParts&);
  bool name_, id, learnedList;
  bool storedHealth;
};

class RoundTrip : public GroupKeysTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(RoundTrip, TheRestoredPlayerIsTheSavedOne) {
  const Variant& v = GetParam();
  fillPlayer();
  v.write(PlayerParts::of(*player)).writeTo(world.prefs());
  // Restores into a fresh player, so a matching value must have come from the keys. From here on
  // status, bag, log and skills refer to this new player.
  GameObject& other = makePlayer("Other");
  // Differs from the saved id 1, so a variant that does not restore the id is recognised by the 2
  // that remains. Slot groups do write an id, yet neither slot restore applies it.
  status->characterId = 2;
  ASSERT_TRUE(restoreGroup(other, v.restore()));
  EXPECT_EQ(status->level, 7);
  EXPECT_EQ(status->atk, 11);
  EXPECT_EQ(status->def, 12);
  EXPECT_EQ(status->matk, 13);
  EXPECT_EQ(status->mdef, 14);
  EXPECT_EQ(status->exp, 15);
  EXPECT_EQ(status->maxExp, 303);
  EXPECT_EQ(status->maxHealth, 220);
  // Just the LoadGame variant brings back the stored 90; the others start the player at the full
  // 220.
  EXPECT_EQ(status->health, v.storedHealth ? 90 : 220);
  EXPECT_EQ(status->maxMana, 160);
  EXPECT_EQ(status->mana, 160);
  EXPECT_EQ(status->statusPoint, 4);
  EXPECT_EQ(status->characterName, v.name_ ? "Aria" : "");
  EXPECT_EQ(status->characterId, v.id ? 1 : 2);
  EXPECT_EQ(bag->cash, 730);
  EXPECT_EQ(bag->itemSlot[1], 3);
  EXPECT_EQ(bag->itemQuantity[1], 4);
  EXPECT_EQ(bag->itemSlot[10], 5);
  EXPECT_EQ(bag->itemQuantity[10], 2);
  EXPECT_EQ(bag->equipment[0], 2);
  EXPECT_EQ(bag->armorEquip, 2);
  EXPECT_EQ(bag->weaponEquip, 0);
  EXPECT_EQ(status->addDef, 6);  // the armour's bonus is worked out again
  // The quest arrays are at least as long as the database, with what was stored.
  EXPECT_EQ(log->questProgress, (std::vector<int>{0, 0, 1, 15}));
  EXPECT_EQ(log->questSlot, (std::vector<int>{2, 0, 0, 0, 0}));
  EXPECT_EQ(skills->skill, (std::vector<int>{4, 0, 3}));
  // Without a stored list the place keeps the new player's 0.
  EXPECT_EQ(skills->skillListSlot[1], v.learnedList ? 3 : 0);
}

// LoadGame and SceneStart read the same slot group and differ in health alone, while Stage and
// Retry each have a group of their own. The last function supplies the variant's name, so a
// failing case can be told from its test name.
INSTANTIATE_TEST_SUITE_P(
    EveryRestorer, RoundTrip,
    ::testing::Values(
        Variant{"LoadGame", [] { return Restore::slotLoad(2); },
                [](const PlayerParts& p) { return slotGroup(p, 2, {}); }, true, false, true, true},
        Variant{"SceneStart", [] { return Restore::slotStart(2); },
                [](const PlayerParts& p) { return slotGroup(p, 2, {}); }, true, false, true, false},
        Variant{"Stage", [] { return Restore::stage(); }, [](const PlayerParts& p) { return stageGroup(p, {}); },
                false, false, false, false},
        Variant{"Retry", [] { return Restore::retry(); }, [](const PlayerParts& p) { return tempGroup(p); }, true,
                true, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GroupKeysTest, AGroupNeverWrittenIsSkipped) {
  fillPlayer();
  // A marker that is present but 0 counts as unsaved, just like the missing marker of slot 1.
  world.prefs().setInt("PreviousSave2", 0);
  world.prefs().setInt("Item10", 7);  // an old unmarked stage key
  struct Case {
    Restore how;
    const char* line;
  };
  const Case cases[] = {{Restore::slotLoad(2), "Slot 2 was never saved: nothing is restored"},
                        {Restore::slotStart(1), "Slot 1 was never saved: nothing is restored"},
                        {Restore::stage(), "The stage snapshot was never saved: nothing is restored"},
                        {Restore::retry(), "The retry group was never saved: nothing is restored"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The refusal comes before anything is changed: level, bag and quest array must be as
    // fillPlayer left them.
    EXPECT_FALSE(restoreGroup(*player, c.how));
    EXPECT_TRUE(world.console().contains(c.line));
    EXPECT_EQ(status->level, 7);
    EXPECT_EQ(bag->itemSlot[1], 3);
    EXPECT_EQ(log->questProgress.size(), 4u);
  }
}

TEST_F(GroupKeysTest, DamagedValuesReadAsNoneAndTheArraysStayUsable) {
  fillPlayer();
  // A sound group is written first, so the marker is valid and each damaged key below is one
  // deliberate change.
  slotGroup(PlayerParts::of(*player), 0, {}).writeTo(world.prefs());
  auto& prefs = world.prefs();
  prefs.setInt("Item00", 6);        // past the usable items
  prefs.setInt("Item10", -3);
  prefs.setInt("Equipm00", 9);      // past the equipment
  prefs.setInt("ArmoEquip0", 44);
  prefs.setInt("WeaEquip0", -1);
  // A maximum of 0 is raised to 1.
  prefs.setInt("PlayerMaxEXP0", 0);
  // Two entries are read and the array is then filled up to the database's four. The stored 1 and
  // 15 at indices 2 and 3 are therefore not taken, and with the -4 read as 0 the result is {0, 0,
  // 0, 0}.
  prefs.setInt("QuestSize0", 2);    // shorter than the database
  prefs.setInt("QuestSlotSize0", 2);
  prefs.setInt("Questslot00", 9);   // no such quest
  // A valid entry beside the damaged one: it has to survive in its own place, giving {0, 3, 0, 0,
  // 0}.
  prefs.setInt("Questslot10", 3);
  prefs.setInt("Questp10", -4);
  prefs.setInt("Skill00", 5);       // past the skills
  ASSERT_TRUE(restoreGroup(*player, Restore::slotStart(0)));
  EXPECT_EQ(bag->itemSlot[0], 0);
  EXPECT_EQ(bag->itemSlot[1], 0);
  EXPECT_EQ(bag->equipment[0], 0);
  EXPECT_EQ(bag->armorEquip, 0);
  EXPECT_EQ(bag->weaponEquip, 0);
  EXPECT_EQ(status->maxExp, 1);
  EXPECT_EQ(log->questProgress, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(log->questSlot, (std::vector<int>{0, 3, 0, 0, 0}));
  EXPECT_EQ(skills->skill[0], 0);
  for (const char* line : {"Item00 = 6", "Item10 = -3", "Equipm00 = 9", "ArmoEquip0 = 44", "WeaEquip0 = -1",
                           "Questslot00 = 9", "Questp10 = -4", "Skill00 = 5"}) {
    SCOPED_TRACE(line);
    // Counted before the second restore below, which reads the same damaged keys again.
    EXPECT_EQ(world.console().countContaining(std::string("Restore: ") + line), 1);
  }
  prefs.setInt("QuestSize0", -1);
  // A negative size is reported, and the array still gets its full length from the database.
  ASSERT_TRUE(restoreGroup(*player, Restore::slotStart(0)));
  EXPECT_EQ(log->questProgress.size(), 4u);
  EXPECT_EQ(world.console().countContaining("Restore: QuestSize0 = -1 is not a size"), 1);
}

TEST_F(GroupKeysTest, NoStoredWeaponTakesTheOldOneOffWithItsBonuses) {
  fillPlayer();
  bag->armorEquip = 0;
  // Saved while no weapon is worn; the sword goes on afterwards, so the restore finds one to
  // remove.
  tempGroup(PlayerParts::of(*player)).writeTo(world.prefs());
  GameObject& fist = world.createTemplate("Fist");
  bag->fistPrefab = fist;
  // The -1 names no place in the bag, so the sword does not have to lie there.
  bag->EquipItem(1, -1);
  ASSERT_EQ(status->weaponAtk, 10);
  std::vector<EquipmentChange::Kind> heard;
  Ref<GameObject> carrier;
  // Registered after the sword went on, so its notice is not in the list. The function keeps
  // references to the two locals above.
  EquipmentNotices::of(world).listen([&](const EquipmentChange& c) {
    heard.push_back(c.kind);
    carrier = c.fist;
  });
  ASSERT_TRUE(restoreGroup(*player, Restore::retry()));
  EXPECT_EQ(bag->weaponEquip, 0);
  EXPECT_EQ(status->weaponAtk, 0);
  // Exactly one notice is expected. The armour was cleared before saving, so the restore has none
  // to put on.
  EXPECT_EQ(heard, std::vector<EquipmentChange::Kind>{EquipmentChange::Kind::WeaponOff});
  EXPECT_EQ(carrier.get(), &fist);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
}

TEST_F(GroupKeysTest, AStoredWeaponIsPutOnWithoutTakingFromTheBag) {
  fillPlayer();
  bag->weaponEquip = 1;
  // The bag holds no weapon 1. The restore therefore cannot be fetching it from there, and the
  // places must stay exactly as saved.
  bag->equipment = {2, 2, 0, 0, 0, 0, 0, 0};
  slotGroup(PlayerParts::of(*player), 1, {}).writeTo(world.prefs());
  // Cleared after saving, so the 1 checked below can come only from the stored group.
  bag->weaponEquip = 0;
  ASSERT_TRUE(restoreGroup(*player, Restore::slotLoad(1)));
  EXPECT_EQ(bag->weaponEquip, 1);
  EXPECT_EQ(status->weaponAtk, 10);
  EXPECT_EQ(bag->equipment, (std::vector<int>{2, 2, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
