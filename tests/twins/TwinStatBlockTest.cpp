// The rules both games' stat blocks share, run against both twins from one table, with
// each twin's own answer where the games differ.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/Status.h"
#include "story/player/stats/SkillWindowC.h"
#include "story/player/stats/StatusC.h"

using namespace common;
using namespace engine;

namespace {

// The tests read these members through TypeParam, so a new difference between the games needs a
// member of the same name in both structs, or the typed tests stop compiling.
struct RpgTwin {
  using Stats = rpg::Status;
  using Skills = rpg::SkillWindow;
  // A hit on a dead fighter gives no text at all here, while the other twin still reports the
  // amount passed in.
  static std::optional<std::string> deadHit(int) { return std::nullopt; }
  // The drops are subtracted from the fighter's y to get the expected height, so 0 means level
  // with the fighter.
  static constexpr float kBodyDrop = 0;
  static constexpr float kWebDrop = 0;
  // 2^24 + 1 is the first whole number that single precision rounds.
  static constexpr int kGrownFromLarge = 20971520;
};

struct StoryTwin {
  using Stats = story::StatusC;
  using Skills = story::SkillWindowC;
  static std::optional<std::string> deadHit(int amount) { return std::to_string(amount); }
  static constexpr float kBodyDrop = 1.3f;
  static constexpr float kWebDrop = 0.6f;
  // The exact result is 20971521.25 and the fraction is cut. Single precision first rounds
  // 16777217 to 16777216, which gives the other twin's 20971520.
  static constexpr int kGrownFromLarge = 20971521;  // 16777217 x 125 / 100 in whole numbers
};

template <class Twin>
class TwinTest : public ::testing::Test {
 protected:
  using Stats = typename Twin::Stats;
  // Each call builds a new object in the test's world, even under a name already used, so table
  // rows and later blocks start from default stats. The reference points into that world and must
  // not outlive it.
  Stats& fighter(const std::string& name = "Fighter", const std::string& tag = "Ally") {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    return *o.addComponent<Stats>();
  }
  World world;
};

using Twins = ::testing::Types<RpgTwin, StoryTwin>;
class TwinNames {
 public:
  template <class T>
  static std::string GetName(int) {
    // Any type other than RpgTwin gets the second name, so a third twin would need its own branch.
    return std::is_same_v<T, RpgTwin> ? "Status" : "StatusC";
  }
};
TYPED_TEST_SUITE(TwinTest, Twins, TwinNames);

struct DamageCase {
  const char* what;
  bool magic;
  int amount;
  int def, addDef, buffDef;  // of the kind the hit uses
  // A percentage: 100 leaves the damage after defence unchanged.
  int effective;
  int expected;
};

// Expected damage is (amount - def - addDef - buffDef) x effective / 100, cut to a whole number
// and never below 1: (60 - 15) x 150 / 100 = 67.5 gives 67. The blocked row with -200 shows that a
// negative difference must be stopped before multiplying, since two negatives would otherwise make
// a large hit.
TYPED_TEST(TwinTest, DamageTable) {
  const DamageCase cases[] = {
      {"worked example", false, 60, 10, 5, 0, 150, 67},
      {"defence equal to the attack", false, 15, 15, 0, 0, 100, 1},
      {"amount 10 against defence 20", false, 10, 20, 0, 0, 100, 1},
      {"effectiveness 0", false, 50, 0, 0, 0, 0, 1},
      {"negative effectiveness", false, 50, 0, 0, 0, -100, 1},
      {"product 99", false, 99, 0, 0, 0, 1, 1},
      {"product exactly 100", false, 1, 0, 0, 0, 100, 1},
      {"product 199", false, 199, 0, 0, 0, 1, 1},
      {"product 200", false, 2, 0, 0, 0, 100, 2},
      {"barrier counts as defence", false, 40, 5, 5, 10, 100, 20},
      {"blocked hit with negative effectiveness stays 1", false, 10, 10000, 0, 0, -200, 1},
      {"magic worked example", true, 60, 10, 5, 0, 150, 67},
      {"magic barrier counts as magic defence", true, 40, 5, 5, 10, 200, 40},
      {"magic defence above the attack", true, 10, 30, 0, 0, 200, 1},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& s = this->fighter();
    s.maxHealth = s.health = 1000;
    // The element set here has to be the one passed to the hit below, or the row's percentage
    // would not apply.
    s.elementEffective[static_cast<int>(Elementala::Ice)].effective = c.effective;
    std::optional<std::string> text;
    if (c.magic) {
      s.mdef = c.def;
      s.addMdef = c.addDef;
      s.buffMdef = c.buffDef;
      s.def = 100000;  // the physical defence plays no part
      text = s.OnMagicDamage(c.amount, static_cast<int>(Elementala::Ice));
    } else {
      s.def = c.def;
      s.addDef = c.addDef;
      s.buffDef = c.buffDef;
      s.mdef = 100000;
      text = s.OnDamage(c.amount, static_cast<int>(Elementala::Ice));
    }
    // An empty optional never equals a string, so a missing text fails here too.
    EXPECT_EQ(text, std::to_string(c.expected));
    EXPECT_EQ(s.health, 1000 - c.expected);
  }
}

TYPED_TEST(TwinTest, EvadedWhileDodgingAndTheGamesOwnTextOnTheDead) {
  auto& s = this->fighter();
  s.dodge = true;
  EXPECT_EQ(s.OnDamage(500, 0), "Evaded");
  EXPECT_EQ(s.OnMagicDamage(500, 0), "Evaded");
  EXPECT_EQ(s.health, 100);
  s.dodge = false;
  // Health equals the coming hit, which tests the boundary between surviving and dying.
  s.health = 10;
  EXPECT_EQ(s.OnDamage(10, 0), "10");  // exactly 0 kills
  EXPECT_TRUE(s.dead);
  EXPECT_EQ(s.health, 0);
  EXPECT_EQ(s.OnDamage(500, 0), TypeParam::deadHit(500));
  EXPECT_EQ(s.OnMagicDamage(42, 0), TypeParam::deadHit(42));
  EXPECT_EQ(s.health, 0);
}

TYPED_TEST(TwinTest, ExperienceClimbsSeveralLevelsInOneGain) {
  struct Case {
    int gain, level, exp, maxExp;
  };
  // For 250: 250 - 100 leaves 150 at level 2, then 150 - 125 leaves 25 at level 3, below the next
  // threshold of 156. Reaching a threshold exactly is enough, as the row with 100 shows.
  const Case cases[] = {{250, 3, 25, 156}, {300, 3, 75, 156}, {99, 1, 99, 100}, {100, 2, 0, 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    auto& s = this->fighter();
    // Starting below the maximum separates a level-up, which refills health, from the row with 99,
    // which must leave it at 30.
    s.health = 30;
    s.gainEXP(c.gain);
    EXPECT_EQ(s.level, c.level);
    EXPECT_EQ(s.exp, c.exp);
    EXPECT_EQ(s.maxExp, c.maxExp);
    EXPECT_EQ(s.statusPoint, 5 * (c.level - 1));
    EXPECT_EQ(s.maxHealth, 100 + 20 * (c.level - 1));
    EXPECT_EQ(s.health, c.level > 1 ? s.maxHealth : 30);
    EXPECT_EQ(s.maxMana, 100 + 10 * (c.level - 1));
  }
}

TYPED_TEST(TwinTest, ThresholdsGrowAlikeUntilSinglePrecisionRounds) {
  auto& s = this->fighter();
  std::vector<int> series;
  for (int i = 0; i < 10; ++i) {
    series.push_back(s.maxExp);
    // Paying exactly the threshold leaves no experience over, so each pass climbs one level. The
    // cut value feeds the next step: 195 x 1.25 = 243.75 becomes 243, and 243 then gives 303.
    s.gainEXP(s.maxExp);
  }
  EXPECT_EQ(series, (std::vector<int>{100, 125, 156, 195, 243, 303, 378, 472, 590, 737}));
  auto& large = this->fighter();
  large.maxExp = 16777217;
  large.gainEXP(16777217);
  EXPECT_EQ(large.maxExp, TypeParam::kGrownFromLarge);
  auto& zero = this->fighter();
  // A zero threshold counts as 1 before the first level is bought, and 1 x 1.25 is cut back to 1,
  // so 3 points buy three levels. A free level at 0 would end at 5.
  zero.maxExp = 0;
  zero.gainEXP(3);  // never loops
  EXPECT_EQ(zero.maxExp, 1);
  EXPECT_EQ(zero.level, 4);
}

TYPED_TEST(TwinTest, LevelUpLearnsFromTheGamesSkillWindow) {
  auto& s = this->fighter("Player", "Player");
  auto* skills = s.gameObject().template addComponent<typename TypeParam::Skills>();
  // Each pair is the level required and the skill learned; level 9 is never reached here.
  skills->learnSkill = {{2, 6}, {4, 7}, {9, 8}};
  // A threshold of 1 stays 1 after growth, so each point is worth one level.
  s.maxExp = 1;
  s.gainEXP(2);  // level 3 in one call: learns with the level reached
  EXPECT_EQ(skills->skillListSlot[0], 6);
  EXPECT_EQ(skills->skillListSlot[1], 0);
  s.gainEXP(1);  // level 4: 6 is offered again and skipped, 7 is learned
  EXPECT_EQ(s.level, 4);
  EXPECT_EQ((std::vector<int>(skills->skillListSlot.begin(), skills->skillListSlot.begin() + 3)),
            (std::vector<int>{6, 7, 0}));
}

TYPED_TEST(TwinTest, HealStopsAtTheLimitsAndCalculateStatusCompounds) {
  auto& s = this->fighter();
  s.health = 90;
  s.mana = 95;
  s.Heal(20, 10);
  EXPECT_EQ(s.health, 100);
  EXPECT_EQ(s.mana, 100);
  s.addHPpercent = 10;
  s.atk = 4;
  s.buffAtk = 3;
  s.weaponAtk = 2;
  s.CalculateStatus();
  // The second call is deliberate: maximum health grows from its current value, 100 to 110 to 121,
  // while addAtk is rebuilt as 4 + 3 + 2 and stays 9.
  s.CalculateStatus();
  EXPECT_EQ(s.maxHealth, 121);
  EXPECT_EQ(s.addAtk, 9);
}

TYPED_TEST(TwinTest, BuffAmountsComeAndGo) {
  auto& s = this->fighter();
  s.atk = 5;
  s.ApplyBuff(static_cast<int>(buff::Brave), 1, 7);
  s.ApplyBuff(static_cast<int>(buff::Brave), 1, 50);  // in force: ignored
  EXPECT_EQ(s.addAtk, 12);
  // Runs slightly past the one-second duration so that the expiry has happened before the check.
  this->world.runSeconds(1.1f);
  EXPECT_EQ(s.addAtk, 5);
  EXPECT_FALSE(s.brave);
}

TYPED_TEST(TwinTest, PoisonTicksAndNeverKills) {
  auto& s = this->fighter();
  s.health = 7;
  s.ApplyAbnormalStat(static_cast<int>(AbStat::Poison), 5);
  this->world.runSeconds(0.75f);
  EXPECT_EQ(s.health, 5);
  // After 3.75 seconds in all, health rests at 1 and the poison flag is already down.
  this->world.runSeconds(3);
  EXPECT_EQ(s.health, 1);
  EXPECT_FALSE(s.poison);
  EXPECT_FALSE(s.dead);
}

TYPED_TEST(TwinTest, DeathBodyAndWebEffectSitWhereTheGamePutsThem) {
  GameObject& body = this->world.createTemplate("Body");
  GameObject& webEffect = this->world.createTemplate("Web");
  auto& s = this->fighter();
  s.deathBody = Ref<GameObject>(body);
  s.webbedUpEffect = Ref<GameObject>(webEffect);
  // The place and rotation are set before either effect is created, and differ from the origin so
  // that a clone left at its default would fail.
  s.transform().setPosition({3, 2, 4});
  s.transform().setRotation(math::euler(0, 90, 0));

  s.ApplyAbnormalStat(static_cast<int>(AbStat::WebbedUp), 1);
  // The web effect must hang under the fighter; stopping here also keeps a missing clone from
  // being dereferenced on the next line.
  ASSERT_EQ(s.transform().childCount(), 1);
  EXPECT_NEAR(this->world.find("Web(Clone)")->transform().position().y, 2 - TypeParam::kWebDrop, 1e-5);

  // Far more than the default health of 100, so this one hit kills and leaves the body.
  s.OnDamage(1000, 0);
  GameObject* left = this->world.find("Body(Clone)");
  ASSERT_NE(left, nullptr);
  const Vec3 at = left->transform().position();
  EXPECT_FLOAT_EQ(at.x, 3);
  EXPECT_NEAR(at.y, 2 - TypeParam::kBodyDrop, 1e-5);
  EXPECT_FLOAT_EQ(at.z, 4);
  EXPECT_TRUE(math::sameRotation(left->transform().rotation(), math::euler(0, 90, 0)));
}

}  // namespace
