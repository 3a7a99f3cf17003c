#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;
using namespace rpg;

namespace {

// The damage table, the threshold series and learning by level run for both games' stat
// blocks in tests/twins; these are the role-playing stat block's own cases.
class StatusTest : public ::testing::Test {
 protected:
  Status& fighter(const std::string& name = "Fighter", const std::string& tag = "Enemy") {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    return *o.addComponent<Status>();
  }
  World world;
};

TEST_F(StatusTest, ElementOutsideTheTableCountsAsNormal) {
  Status& s = fighter();
  // Effectiveness is a percentage: 50 damage at 50 percent gives 25. Both bad indexes fall back to
  // entry 0, and each call writes its own console line.
  s.elementEffective[0].effective = 50;
  EXPECT_EQ(s.OnDamage(50, 9), "25");
  EXPECT_EQ(s.OnDamage(50, -1), "25");
  EXPECT_EQ(world.console().countContaining("element"), 2);
}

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
  // Taken before the blow, as the reference s must not be used once the step has removed the
  // object.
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

TEST_F(StatusTest, ExperienceChainsLevelUps) {
  Status& s = fighter();
  s.health = 30;
  s.mana = 5;
  // Two levels in one call: 300 - 100 leaves 200, and 200 - 125 leaves 75, short of the next
  // threshold, 125 * 1.25 cut to 156. Each level adds 5 points, 20 health and 10 mana to the
  // limits, and both pools are refilled.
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
  // 156 of 156: reaching the threshold exactly is enough for the level.
  s.gainEXP(1);
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.exp, 0);
}

TEST_F(StatusTest, ThresholdOfZeroNeverLoops) {
  Status& s = fighter();
  // Subtracting a threshold of 0 would never use up the experience. It is raised to 1, and growth
  // cut to a whole number keeps it there, so 3 experience buys three levels.
  s.maxExp = 0;
  s.gainEXP(3);
  EXPECT_EQ(s.maxExp, 1);
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ(s.exp, 0);
  s.maxExp = -50;
  s.gainEXP(0);
  EXPECT_EQ(s.level, 4);
}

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

TEST_F(StatusTest, HealDoesNotReviveOrRemoveAnything) {
  Status& s = fighter();
  s.health = 1;
  s.OnDamage(1000, 0);
  // The dead fighter is still in the world, as no step has run since the blow.
  s.Heal(50, 0);
  EXPECT_TRUE(s.dead);
  EXPECT_EQ(s.OnDamage(10, 0), std::nullopt);
}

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
  // Two calls show which values build on themselves: maxHealth goes 100, 110, 121 and maxMana 100,
  // 150, 225, while addAtk is summed afresh as 4 + 3 + 2 = 9 each time.
  s.CalculateStatus();
  s.CalculateStatus();
  EXPECT_EQ(s.maxHealth, 121);
  EXPECT_EQ(s.maxMana, 225);
  EXPECT_EQ(s.addAtk, 9);
  EXPECT_EQ(s.addMatk, 3);
  EXPECT_EQ(s.health, 100);  // below the limit: untouched

  Status& capped = fighter();
  capped.maxHealth = 80;
  capped.maxMana = 40;
  // Health and mana start at 100, above both lowered limits, and are cut down to them.
  capped.CalculateStatus();
  EXPECT_EQ(capped.health, 80);
  EXPECT_EQ(capped.mana, 40);
}

}  // namespace
