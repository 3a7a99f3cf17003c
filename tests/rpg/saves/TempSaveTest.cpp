// The player's death writes the "Temp" group for the game-over retry; other deaths write
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/saves/keys/PlayerKeys.h"
#include "rpg/saves/keys/TempSave.h"
#include "rpg/saves/quests/QuestStat.h"

using namespace engine;
using namespace rpg;

namespace {

// Uses a bare world instead of the kit, so there are no databases and the components keep their
// default array sizes.
class StatusTest : public ::testing::Test {
 protected:
  // The saver is attached to the world and not to a fighter, so it has to be in place before the
  // first death.
  StatusTest() { TempSave::attach(world); }
  // Makes an enemy unless told otherwise. The tag decides whether a death is stored, so player
  // tests must pass "Player" as the second argument.
  Status& fighter(const std::string& name = "Fighter", const std::string& tag = "Enemy") {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    return *o.addComponent<Status>();
  }
  World world;
};

class PlayerDeathTest : public StatusTest {
 protected:
  // Runs after the base constructor has attached the saver. The stats differ from one another, so
  // a value written under the wrong key shows up.
  void SetUp() override {
    status = &fighter("Player", "Player");
    GameObject& o = status->gameObject();
    bag = o.addComponent<Inventory>();
    quests = o.addComponent<QuestStat>();
    skills = o.addComponent<SkillWindow>();
    status->characterName = "Aria";
    status->characterId = 2;
    status->level = 7;
    status->atk = 11;
    status->def = 12;
    status->matk = 13;
    status->mdef = 14;
    status->exp = 15;
    status->maxExp = 303;
    status->maxHealth = 220;
    status->maxMana = 160;
    status->statusPoint = 4;
    // Far below the maximum of 220, so one hit kills, and a maximum written from current health
    // would be noticed.
    status->health = 9;
  }
  int temp(const std::string& key) { return world.prefs().getInt(key); }
  Status* status = nullptr;
  Inventory* bag = nullptr;
  QuestStat* quests = nullptr;
  SkillWindow* skills = nullptr;
};

TEST_F(PlayerDeathTest, DeathWritesTheTempGroupBeforeTheObjectGoes) {
  bag->cash = 730;
  bag->itemSlot[0] = 3;
  bag->itemQuantity[0] = 4;
  // Index 15 is the last of the 16 bag slots and index 7 below the last of the eight equipment
  // slots, so a loop that stops early is caught.
  bag->itemSlot[15] = 9;
  bag->itemQuantity[15] = 1;
  bag->equipment[7] = 5;
  bag->weaponEquip = 2;
  bag->armorEquip = 6;
  // Entry 12 exists because the default progress array has 20 entries; no database sizes it here.
  quests->questProgress[12] = 15;
  quests->questSlot[1] = 12;
  skills->skill = {4, 0, 8};
  skills->skillListSlot[15] = 8;

  status->OnDamage(500, 0);
  // Written inside the hit, while the player object is still there.
  EXPECT_TRUE(status->gameObject().activeInHierarchy());
  EXPECT_EQ(world.prefs().getString("TempName"), "Aria");
  EXPECT_EQ(temp("TempID"), 2);
  EXPECT_EQ(temp("TempPlayerLevel"), 7);
  EXPECT_EQ(temp("TempPlayerATK"), 11);
  EXPECT_EQ(temp("TempPlayerDEF"), 12);
  EXPECT_EQ(temp("TempPlayerMATK"), 13);
  EXPECT_EQ(temp("TempPlayerMDEF"), 14);
  EXPECT_EQ(temp("TempPlayerEXP"), 15);
  EXPECT_EQ(temp("TempPlayerMaxEXP"), 303);
  EXPECT_EQ(temp("TempPlayerMaxHP"), 220);
  EXPECT_EQ(temp("TempPlayerMaxMP"), 160);
  EXPECT_EQ(temp("TempPlayerSTP"), 4);
  EXPECT_EQ(temp("TempCash"), 730);
  EXPECT_EQ(temp("TempItem0"), 3);
  EXPECT_EQ(temp("TempItemQty0"), 4);
  EXPECT_EQ(temp("TempItem15"), 9);
  EXPECT_EQ(temp("TempItemQty15"), 1);
  EXPECT_EQ(temp("TempEquipm7"), 5);
  EXPECT_EQ(temp("TempWeaEquip"), 2);
  EXPECT_EQ(temp("TempArmoEquip"), 6);
  // The lengths of both quest arrays are stored next to their entries: 20 progress counts and 5
  // slots.
  EXPECT_EQ(temp("TempQuestSize"), 20);
  EXPECT_EQ(temp("TempQuestp12"), 15);
  EXPECT_EQ(temp("TempQuestSlotSize"), 5);
  EXPECT_EQ(temp("TempQuestslot1"), 12);
  EXPECT_EQ(temp("TempSkill0"), 4);
  EXPECT_EQ(temp("TempSkill2"), 8);
  EXPECT_EQ(temp("TempSkillList15"), 8);
  EXPECT_TRUE(world.console().contains("Saved"));
  // No position, current health or mana.
  for (const char* key : {"TempPlayerHP", "PlayerX", "TempPlayerX", "TempPlayerMP"})
    EXPECT_FALSE(world.prefs().hasKey(key)) << key;
  // 12 stats, cash, 16 x 2 bag keys, 8 equipment, weapon, armour, 1 + 20 + 1 + 5 quest keys,
  // 3 shortcuts and 16 learned skills.
  EXPECT_EQ(world.prefs().values().size(), 12u + 1 + 32 + 8 + 2 + 27 + 3 + 16);
}

TEST_F(PlayerDeathTest, TempKeysComeInTheirOrder) {
  // The arrays are cut to one, two or three entries so the full list can be written out. It comes
  // to 30 keys.
  bag->itemSlot = {1, 2};
  bag->itemQuantity = {5, 6};
  bag->equipment = {7};
  quests->questProgress = {0, 3};
  quests->questSlot = {1};
  skills->skill = {1, 2, 3};
  skills->skillListSlot = {1, 2};
  std::vector<std::string> keys;
  // Builds the group without writing it to the prefs, so the keys can be read in the order they
  // were added.
  const common::KeyWriter group = tempGroup(PlayerParts::of(status->gameObject()));
  for (const auto& entry : group.entries()) keys.push_back(entry.first);
  const std::vector<std::string> expected = {
      "TempName", "TempID", "TempPlayerLevel", "TempPlayerATK", "TempPlayerDEF", "TempPlayerMATK", "TempPlayerMDEF",
      "TempPlayerEXP", "TempPlayerMaxEXP", "TempPlayerMaxHP", "TempPlayerMaxMP", "TempPlayerSTP", "TempCash",
      "TempItem0", "TempItemQty0", "TempItem1", "TempItemQty1", "TempEquipm0", "TempWeaEquip", "TempArmoEquip",
      "TempQuestSize", "TempQuestp0", "TempQuestp1", "TempQuestSlotSize", "TempQuestslot0", "TempSkill0",
      "TempSkill1", "TempSkill2", "TempSkillList0", "TempSkillList1"};
  EXPECT_EQ(keys, expected);
}

TEST_F(PlayerDeathTest, ShortArraysAreWalkedWithinTheirLength) {
  // Three slots but one quantity: slots 1 and 2 have an item and no amount, so their quantity has
  // to be written as 0 without reading past the end of the shorter array.
  bag->itemSlot = {4, 5, 6};
  bag->itemQuantity = {9};
  skills->skill = {3};
  // If the missing quantity were merely skipped, this 77 would survive and a retry would read it
  // as the amount for slot 2.
  world.prefs().setInt("TempItemQty2", 77);  // left over from an earlier death
  status->Death();
  EXPECT_EQ(temp("TempItemQty0"), 9);
  EXPECT_EQ(temp("TempItemQty1"), 0);
  EXPECT_EQ(temp("TempItemQty2"), 0);
  EXPECT_EQ(temp("TempItem2"), 6);
  EXPECT_EQ(temp("TempSkill0"), 3);
  // The shortcut keys are written up to index 2 even though the array holds a single skill.
  EXPECT_TRUE(world.prefs().hasKey("TempSkill2"));
}

TEST_F(StatusTest, PlayerWithoutBagQuestLogOrSkillsSavesWhatItHas) {
  Status& s = fighter("Player", "Player");
  s.level = 5;
  s.Death();
  EXPECT_EQ(world.prefs().getInt("TempPlayerLevel"), 5);
  EXPECT_FALSE(world.prefs().hasKey("TempCash"));
  EXPECT_FALSE(world.prefs().hasKey("TempQuestSize"));
  EXPECT_FALSE(world.prefs().hasKey("TempSkill0"));
  // One line each for the bag, the quest log and the skills. The missing parts leave no keys, and
  // the stats are stored all the same.
  EXPECT_EQ(world.console().countContaining("is not saved"), 3);
  EXPECT_TRUE(world.console().contains("Saved"));
}

TEST_F(StatusTest, AnEnemyDeathWritesNothing) {
  Status& s = fighter("Orc", "Enemy");
  // Given a bag so that the empty store follows from the tag and not from having nothing to save.
  s.gameObject().addComponent<Inventory>();
  s.OnDamage(1000, 0);
  EXPECT_TRUE(s.dead);
  EXPECT_TRUE(world.prefs().values().empty());
  EXPECT_FALSE(world.console().contains("Saved"));
}

}  // namespace
