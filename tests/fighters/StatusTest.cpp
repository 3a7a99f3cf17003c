/*
 * Drives the Status component through damage, death, experience, healing and the recalculation of
 * its limits, and checks the save written when a player dies. Tests set public fields directly,
 * call a method and read the outcome from the fields, the world's console and its prefs. A fatal
 * hit marks the fighter dead and disables it at once, but the object goes only with the next
 * world.step(), so Status may be read between the two and not after. PlayerDeathTest adds a bag, a
 * quest log and skills to the fighter and expects their contents under keys that start with Temp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/Inventory.h"
#include "fighters/QuestStat.h"
#include "fighters/SaveKeys.h"
#include "fighters/SkillWindow.h"
#include "fighters/Status.h"
#include "platform/core/World.h"

using namespace engine;
using namespace fighters;

namespace {

class StatusTest : public ::testing::Test {
 protected:
  // Each call makes a new object, so the cases of a loop share no fighter state. Tests rely on the
  // component's defaults: level 1, 100 health and mana with limits of 100, no defence and a first
  // experience threshold of 100.
  Status& fighter(const std::string& name = "Fighter", const std::string& tag = "Enemy") {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    return *o.addComponent<Status>();
  }
  World world;
};

struct DamageCase {
  const char* what;
  bool magic;
  int amount;
  int def, addDef, buffDef;  // of the kind the hit uses
  // A percentage, set on the Fire entry: 100 leaves the hit as the defence left it.
  int effective;
  int expected;
};

// The hit less all three defences is multiplied by the effectiveness and divided by 100, dropping
// the fraction: 60 - 10 - 5 = 45, 45 * 150 = 6750, so 67. The result is at least 1. A fully
// blocked hit gives 1 whatever the percentage: 10 against 30 at 200 does not become 2, and at -200
// the two negatives must not multiply into a huge hit.
TEST_F(StatusTest, DamageTable) {
  const DamageCase cases[] = {
      {"worked example", false, 60, 10, 5, 0, 150, 67},
      {"defence equal to the attack", false, 15, 15, 0, 0, 100, 1},
      {"defence above the attack", false, 10, 20, 0, 0, 100, 1},
      {"effectiveness 0", false, 50, 0, 0, 0, 0, 1},
      {"negative effectiveness", false, 50, 0, 0, 0, -100, 1},
      {"product 99", false, 99, 0, 0, 0, 1, 1},
      {"product exactly 100", false, 1, 0, 0, 0, 100, 1},
      {"product 199", false, 199, 0, 0, 0, 1, 1},
      {"product 200", false, 2, 0, 0, 0, 100, 2},
      {"barrier counts as defence", false, 40, 5, 5, 10, 100, 20},
      {"blocked hit with negative effectiveness stays 1", false, 10, 10000, 0, 0, -200, 1},
      {"magic worked example", true, 60, 10, 5, 0, 150, 67},
      {"magic defence above the attack", true, 10, 30, 0, 0, 200, 1},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    Status& s = fighter();
    // Far above the largest expected hit, so no case kills the fighter and the health lost equals
    // the damage.
    s.maxHealth = s.health = 1000;
    s.elementEffective[static_cast<int>(Elementala::Fire)].effective = c.effective;
    std::optional<std::string> text;
    if (c.magic) {
      s.mdef = c.def;
      s.addMdef = c.addDef;
      s.buffMdef = c.buffDef;
      s.def = 100000;  // the physical defence plays no part
      text = s.OnMagicDamage(c.amount, static_cast<int>(Elementala::Fire));
    } else {
      s.def = c.def;
      s.addDef = c.addDef;
      s.buffDef = c.buffDef;
      s.mdef = 100000;
      text = s.OnDamage(c.amount, static_cast<int>(Elementala::Fire));
    }
    // Comparing the optional itself also fails the case when the call returned nothing.
    EXPECT_EQ(text, std::to_string(c.expected));
    EXPECT_EQ(s.health, 1000 - c.expected);
  }
}

// Entry 0 is used for both 9 and -1: 50 at 50 percent is 25, and each such hit logs one console
// line.
TEST_F(StatusTest, ElementOutsideTheTableCountsAsNormal) {
  Status& s = fighter();
  s.elementEffective[0].effective = 50;
  EXPECT_EQ(s.OnDamage(50, 9), "25");
  EXPECT_EQ(s.OnDamage(50, -1), "25");
  EXPECT_EQ(world.console().countContaining("element"), 2);
}

// The two outcomes differ: a dodge returns the text Evaded, a dead fighter returns no value, and
// neither costs health.
TEST_F(StatusTest, DodgingEvadesAndDeadReturnsNothing) {
  Status& s = fighter();
  s.dodge = true;
  EXPECT_EQ(s.OnDamage(500, 0), "Evaded");
  EXPECT_EQ(s.OnMagicDamage(500, 0), "Evaded");
  EXPECT_EQ(s.health, 100);
  s.dodge = false;
  s.dead = true;
  EXPECT_EQ(s.OnDamage(500, 0), std::nullopt);
  EXPECT_EQ(s.OnMagicDamage(500, 0), std::nullopt);
  EXPECT_EQ(s.health, 100);
}

TEST_F(StatusTest, DeathExactlyAtZeroLeavesTheDeathBodyOnce) {
  GameObject& body = world.createTemplate("Body");
  Status& s = fighter();
  s.deathBody = Ref<GameObject>(body);
  s.health = 10;
  s.transform().setPosition({3, 0, 4});
  s.transform().setRotation(math::euler(0, 90, 0));
  // Taken before the hit, because s must not be used once the step has removed its object; the Ref
  // can still be asked and then reads as empty.
  Ref<GameObject> fighterObject(s.gameObject());

  EXPECT_EQ(s.OnDamage(10, 0), "10");
  EXPECT_EQ(s.health, 0);
  EXPECT_TRUE(s.dead);
  EXPECT_FALSE(s.enabled());
  EXPECT_EQ(s.OnDamage(10, 0), std::nullopt);  // one death only

  GameObject* left = world.find("Body(Clone)");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->transform().position(), Vec3(3, 0, 4));
  EXPECT_TRUE(math::sameRotation(left->transform().rotation(), math::euler(0, 90, 0)));
  world.step();
  EXPECT_FALSE(fighterObject);
  // find returns a single object, so only a walk over all of them shows that the second hit left
  // no second body.
  int bodies = 0;
  for (GameObject* o : world.allObjects())
    if (o->name() == "Body(Clone)") ++bodies;
  EXPECT_EQ(bodies, 1);
  EXPECT_FALSE(world.console().contains(Status::kNoDeathBody));
}

TEST_F(StatusTest, DeathWithoutBodyIsReportedAndStillRemovesTheFighter) {
  Status& s = fighter();
  Ref<GameObject> fighterObject(s.gameObject());
  s.health = 1;
  s.OnDamage(5, 0);
  EXPECT_TRUE(world.console().contains(Status::kNoDeathBody));
  world.step();
  EXPECT_FALSE(fighterObject);
}

// 300 points pay 100 for level 2 and 125 for level 3, leaving 75 towards 156. The two levels
// together bring 10 status points, 40 more maximum health and 20 more maximum mana, and both pools
// are refilled.
TEST_F(StatusTest, ExperienceChainsLevelUps) {
  Status& s = fighter();
  s.health = 30;
  s.mana = 5;
  s.gainEXP(300);
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.exp, 75);
  EXPECT_EQ(s.maxExp, 156);
  EXPECT_EQ(s.statusPoint, 10);
  EXPECT_EQ(s.maxHealth, 140);
  EXPECT_EQ(s.health, 140);
  EXPECT_EQ(s.maxMana, 120);
  EXPECT_EQ(s.mana, 120);

  s.gainEXP(80);  // 155, one short of 156
  EXPECT_EQ(s.level, 3);
  s.gainEXP(1);
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.exp, 0);
}

// Each threshold is the last one times 1.25 with the fraction dropped, and the cut value feeds the
// next step: 195 gives 243.75, so 243. Computing 100 * 1.25^4 in one go would give 244 instead.
TEST_F(StatusTest, ThresholdSeries) {
  Status& s = fighter();
  std::vector<int> series;
  for (int i = 0; i < 10; ++i) {
    series.push_back(s.maxExp);
    // From exp 0, a gain of exactly the threshold buys one level and leaves 0 again, so ten passes
    // end at level 11.
    s.gainEXP(s.maxExp);
  }
  EXPECT_EQ(series, (std::vector<int>{100, 125, 156, 195, 243, 303, 378, 472, 590, 737}));
  EXPECT_EQ(s.level, 11);
}

// A threshold below 1 is taken as 1, since subtracting 0 or a negative number would never bring
// exp below it. 1 * 1.25 is cut back to 1, so 3 points buy three levels.
TEST_F(StatusTest, ThresholdOfZeroNeverLoops) {
  Status& s = fighter();
  s.maxExp = 0;
  s.gainEXP(3);
  EXPECT_EQ(s.maxExp, 1);
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.exp, 0);
  // Even a gain of 0 needs the correction here, because exp 0 is already above -50.
  s.maxExp = -50;
  s.gainEXP(0);
  EXPECT_EQ(s.level, 4);
}

TEST_F(StatusTest, LevelUpLearnsSkillsOfTheReachedLevel) {
  Status& s = fighter("Player", "Player");
  auto* skills = s.gameObject().addComponent<SkillWindow>();
  // Pairs of level and skill: 6 from level 2, 7 from level 4, 8 from level 9. A free list slot
  // holds 0.
  skills->learnSkill = {{2, 6}, {4, 7}, {9, 8}};
  // The threshold stays at 1 after each level-up, so every point below is one level.
  s.maxExp = 1;
  s.gainEXP(2);  // level 1 -> 3
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(skills->skillListSlot[0], 6);
  EXPECT_EQ(skills->skillListSlot[1], 0);
  s.gainEXP(1);  // level 4: skill 6 is offered again and skipped, 7 is learned
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(skills->skillListSlot[0], 6);
  EXPECT_EQ(skills->skillListSlot[1], 7);
  EXPECT_EQ(skills->skillListSlot[2], 0);
}

// Health and mana are capped separately: healing by 0 and 200 leaves health at 10 and takes mana
// to its limit of 100.
TEST_F(StatusTest, HealStopsAtTheLimits) {
  struct HealCase {
    int health, mana, hp, mp, health2, mana2;
  };
  const HealCase cases[] = {
      {50, 50, 20, 10, 70, 60},
      {90, 95, 20, 10, 100, 100},
      {100, 100, 1, 1, 100, 100},
      {10, 10, 0, 200, 10, 100},
  };
  for (const HealCase& c : cases) {
    Status& s = fighter();
    s.health = c.health;
    s.mana = c.mana;
    s.Heal(c.hp, c.mp);
    EXPECT_EQ(s.health, c.health2);
    EXPECT_EQ(s.mana, c.mana2);
  }
}

// No step runs between the hit and the heal, so the dead fighter is still there to receive it. The
// dead flag has to survive the heal, or the last hit would count as a second death.
TEST_F(StatusTest, HealDoesNotReviveOrRemoveAnything) {
  Status& s = fighter();
  s.health = 1;
  s.OnDamage(1000, 0);
  s.Heal(50, 0);
  EXPECT_TRUE(s.dead);
  EXPECT_EQ(s.OnDamage(10, 0), std::nullopt);
}

// The percentage is applied to the stored limit itself, so two calls compound: 100, 110, 121 for
// health and 100, 150, 225 for mana. The attack sums are rebuilt rather than added up, so addAtk
// is still 4 + 3 + 2 = 9 after the second call.
TEST_F(StatusTest, CalculateStatusCompoundsThePercentAndCaps) {
  Status& s = fighter();
  s.addHPpercent = 10;
  s.addMPpercent = 50;
  s.atk = 4;
  s.buffAtk = 3;
  s.weaponAtk = 2;
  s.matk = 1;
  s.buffMatk = 1;
  s.weaponMatk = 1;
  s.CalculateStatus();
  s.CalculateStatus();
  EXPECT_EQ(s.maxHealth, 121);
  EXPECT_EQ(s.maxMana, 225);
  EXPECT_EQ(s.addAtk, 9);
  EXPECT_EQ(s.addMatk, 3);
  EXPECT_EQ(s.health, 100);  // below the limit: untouched

  // With no percentage set the limits stay at 80 and 40, and the default 100 in each pool is cut
  // down to them.
  Status& capped = fighter();
  capped.maxHealth = 80;
  capped.maxMana = 40;
  capped.CalculateStatus();
  EXPECT_EQ(capped.health, 80);
  EXPECT_EQ(capped.mana, 40);
}

// ---- the save at death ----

class PlayerDeathTest : public StatusTest {
 protected:
  // The saved stats all have different values, so two swapped keys would show up. Health 9 makes
  // the later hit of 500 fatal.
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
  // Entries 0 and 15 are the two ends of the bag, so a walk that starts late or stops early is
  // noticed.
  bag->itemSlot[0] = 3;
  bag->itemQuantity[0] = 4;
  bag->itemSlot[15] = 9;
  bag->itemQuantity[15] = 1;
  bag->equipment[7] = 5;
  bag->weaponEquip = 2;
  bag->armorEquip = 6;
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
  // The saved sizes are the lengths of the arrays, 20 here and 5 for the quest slots, not the
  // number of entries in use.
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

// The order is read from the writer itself, with no death and no pref store involved. Item and
// quantity alternate entry by entry, and each quest size comes before the entries it counts.
TEST_F(PlayerDeathTest, TempKeysComeInTheirOrder) {
  bag->itemSlot = {1, 2};
  bag->itemQuantity = {5, 6};
  bag->equipment = {7};
  quests->questProgress = {0, 3};
  quests->questSlot = {1};
  skills->skill = {1, 2, 3};
  skills->skillListSlot = {1, 2};
  std::vector<std::string> keys;
  const KeyWriter group = tempGroup(PlayerParts::of(status->gameObject()));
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
  bag->itemSlot = {4, 5, 6};
  bag->itemQuantity = {9};
  skills->skill = {3};
  // With three item slots and one quantity, the missing quantities count as 0. Skipping the key
  // instead would leave this 77 paired with item 6.
  world.prefs().setInt("TempItemQty2", 77);  // left over from an earlier death
  status->Death();
  EXPECT_EQ(temp("TempItemQty0"), 9);
  EXPECT_EQ(temp("TempItemQty1"), 0);
  EXPECT_EQ(temp("TempItemQty2"), 0);
  EXPECT_EQ(temp("TempItem2"), 6);
  EXPECT_EQ(temp("TempSkill0"), 3);
  // The shortcut keys do not follow the array's length: with a single entry the third key is still
  // written.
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
  // One console line each for the bag, the quest log and the skills; the stats are saved all the
  // same.
  EXPECT_EQ(world.console().countContaining("is not saved"), 3);
  EXPECT_TRUE(world.console().contains("Saved"));
}

TEST_F(StatusTest, AnEnemyDeathWritesNothing) {
  Status& s = fighter("Orc", "Enemy");
  // Gives the enemy something that could be saved, so a missing bag cannot be why the prefs stay
  // empty.
  s.gameObject().addComponent<Inventory>();
  s.OnDamage(1000, 0);
  EXPECT_TRUE(s.dead);
  EXPECT_TRUE(world.prefs().values().empty());
  EXPECT_FALSE(world.console().contains("Saved"));
}

}  // namespace
