// The carrier rules both games share, run against both twins from one table: the damage
// roll, the sides, the order of a hit's steps, the child carrier, the damage zone and the
// experience reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "rpg/fighters/carriers/BulletChildGetDamage.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/carriers/DamageArea.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/hud/ShowEnemyHealth.h"
#include "rpg/fighters/stats/GainEXP.h"
#include "rpg/fighters/stats/Status.h"
#include "story/player/carriers/BulletChildGetDamageC.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/carriers/DamageAreaC.h"
#include "story/player/carriers/GainEXPC.h"
#include "story/player/hud/DamagePopupC.h"
#include "story/player/hud/ShowEnemyHealthC.h"
#include "story/player/stats/StatusC.h"

using namespace common;
using namespace engine;

namespace {

// Receives "Flinch" like the fighters' controllers do.
class FlinchProbe : public Component {
 public:
  static constexpr const char* kTypeName = "FlinchProbe";
  // Registers the handler under the message name, so a "Flinch" sent to the object by name ends up
  // in directions, where the evaded-hit test reads it back.
  static void Describe(TypeBuilder<FlinchProbe>& t) { t.op("Flinch", &FlinchProbe::Flinch); }
  void Flinch(Vec3 direction) { directions.push_back(direction); }
  std::vector<Vec3> directions;
};

// Both twin structs use the same alias and constant names, so one test body compiles against
// either game. A name added here for a test has to be added to StoryTwin as well.
struct RpgTwin {
  using Carrier = rpg::BulletStatus;
  using Child = rpg::BulletChildGetDamage;
  using Stats = rpg::Status;
  using Popup = rpg::DamagePopup;
  using Bar = rpg::ShowEnemyHealth;
  using Area = rpg::DamageArea;
  using Reward = rpg::GainEXP;
  static constexpr const char* kChildComplaint = "BulletChildGetDamage needs a master carrier and a BulletStatus";
};

struct StoryTwin {
  using Carrier = story::BulletStatusC;
  using Child = story::BulletChildGetDamageC;
  using Stats = story::StatusC;
  using Popup = story::DamagePopupC;
  using Bar = story::ShowEnemyHealthC;
  using Area = story::DamageAreaC;
  using Reward = story::GainEXPC;
  static constexpr const char* kChildComplaint = "BulletChildGetDamageC needs a master carrier and a BulletStatusC";
};

// googletest builds a new fixture, and so a new world, for each test and twin. The tests call
// Setting and OnTriggerEnter directly and step the world only where a component has to start or a
// destroyed object has to go. In the test bodies inherited members need this->, because the base
// class depends on the twin type.
template <class Twin>
class TwinCarrierTest : public ::testing::Test {
 protected:
  using Carrier = typename Twin::Carrier;
  using Stats = typename Twin::Stats;
  struct Fighter {
    GameObject* object;
    Stats* status;
    Collider* collider;
  };
  Fighter fighter(const std::string& name, const std::string& tag, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto* s = o.template addComponent<Stats>();
    auto* c = o.template addComponent<SphereCollider>();
    return {&o, s, c};
  }
  // A carrier ready to hit: 30 damage is set by hand, so the expected health values need no roll,
  // and only a call to Setting replaces it. The popup reference points at the fixture's template,
  // whose popup component is added in SetUp.
  Carrier& carrier(const std::string& side, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject("Bolt");
    o.transform().setPosition(at);
    auto* b = o.template addComponent<Carrier>();
    b->shooterTag = side;
    b->totalDamage = 30;
    b->Popup = Ref<GameObject>(popupTemplate);
    return *b;
  }
  // Where the first object of that name stands in creation order; -1 when there is none.
  int createdAt(const std::string& name) {
    auto objects = world.allObjects();
    auto it = std::find_if(objects.begin(), objects.end(), [&](GameObject* o) { return o->name() == name; });
    return it == objects.end() ? -1 : static_cast<int>(it - objects.begin());
  }
  void SetUp() override { popupTemplate.template addComponent<typename Twin::Popup>(); }

  World world;
  // Has to stay below world: members are initialised in declaration order, and this reference is
  // made by a call on the world.
  GameObject& popupTemplate = world.createTemplate("Popup");
};

using Twins = ::testing::Types<RpgTwin, StoryTwin>;
class TwinNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, RpgTwin> ? "BulletStatus" : "BulletStatusC";
  }
};
TYPED_TEST_SUITE(TwinCarrierTest, Twins, TwinNames);

// The expected ends follow from an attack draw that leaves out its upper bound, plus strength or
// magic, times a percentage around 100 that also leaves out its upper bound. On the defaults the
// draw is 10 to 19, so 40 to 49 with 30 strength, and the percentage is 85 to 114: 40 * 85 / 100 =
// 34 and 49 * 114 / 100 = 55 in whole numbers. Reversed bounds 20 and 10 include 20 and leave out
// 10, hence 11 to 20.
TYPED_TEST(TwinCarrierTest, SettingExtremes) {
  struct Case {
    const char* what;
    int damage, damageMax, variance;
    AtkType type;
    int str, mag;
    int low, high;  // the range totalDamage must cover, both ends reached
  };
  const Case cases[] = {
      {"30 strength on the defaults", 10, 20, 15, AtkType::Physic, 30, 5, 34, 55},
      {"equal bounds and no spread", 25, 25, 0, AtkType::Physic, 5, 0, 30, 30},
      {"magic takes the magic attack", 10, 10, 0, AtkType::Magic, 1000, 7, 17, 17},
      {"150 spread is rolled as configured", 100, 100, 150, AtkType::Physic, 0, 0, -50, 249},
      {"reversed bounds draw between them", 20, 10, 0, AtkType::Physic, 0, 0, 11, 20},
      {"a huge attack saturates", 10, 20, 0, AtkType::Physic, INT_MAX, 0, INT_MAX, INT_MAX},
  };
  GameObject& owner = this->world.createObject("Hero");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int low = INT_MAX, high = INT_MIN;
    // Both ends must really turn up, so the count has to be large. The 150 spread has 300 possible
    // percentages, -50 to 249, which gives each end about ten expected draws; far fewer rounds
    // would make the test fail at random.
    for (int i = 0; i < 3000; ++i) {
      auto& b = this->carrier("Player");
      b.damage = c.damage;
      b.damageMax = c.damageMax;
      b.variance = c.variance;
      b.AttackType = c.type;
      // The result is read before any step, so the carrier has not started and its spread is still
      // the configured one. After a step 150 would have become 100 and the -50 to 249 range could
      // not appear.
      b.Setting(c.str, c.mag, "Enemy", Ref<GameObject>(owner));
      low = std::min(low, b.totalDamage);
      high = std::max(high, b.totalDamage);
      this->world.destroy(b.gameObject());
    }
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    // Lets the 3000 carriers marked for destruction go before the next case creates its own.
    this->world.step();
  }
}

// The limits are 1 and 100: 150 comes down to 100, 0 and -40 come up to 1, and values between
// stay. Setting must leave the field alone; the first step, which starts the carrier, applies the
// limits.
TYPED_TEST(TwinCarrierTest, SpreadIsClampedOnlyOnceTheCarrierStarts) {
  const std::pair<int, int> cases[] = {{150, 100}, {100, 100}, {50, 50}, {2, 2}, {1, 1}, {0, 1}, {-40, 1}};
  for (auto [configured, clamped] : cases) {
    SCOPED_TRACE(configured);
    auto& b = this->carrier("Player");
    b.variance = configured;
    b.Setting(5, 0, "Player", {});
    EXPECT_EQ(b.variance, configured);
    this->world.step();
    EXPECT_EQ(b.variance, clamped);
  }
}

// A player carrier hurts only "Enemy", and an enemy carrier hurts "Player" and "Ally". Tags are
// compared with their case, so "player" and "ally" match nothing, and an unknown side such as
// "Neutral" hits nobody. A miss must leave no trace: full health, an empty popDamage and a carrier
// that lives on.
TYPED_TEST(TwinCarrierTest, SideMatrix) {
  struct Case {
    const char* side;
    const char* targetTag;
    bool hits;
  };
  const Case cases[] = {
      {"Player", "Enemy", true},     {"Player", "Ally", false},  {"Player", "Player", false},
      {"Enemy", "Player", true},     {"Enemy", "Ally", true},    {"Enemy", "Enemy", false},
      {"Player", "Untagged", false}, {"Enemy", "Wall", false},   {"Neutral", "Enemy", false},
      {"player", "Enemy", false},    {"Enemy", "ally", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " carrier on " << c.targetTag);
    auto f = this->fighter("Target", c.targetTag);
    auto& b = this->carrier(c.side);
    b.flinch = true;
    // Called by hand in place of a physics contact; the carrier has no collider here, so the later
    // step cannot produce a second hit.
    b.OnTriggerEnter(*f.collider);
    EXPECT_EQ(f.status->health, c.hits ? 70 : 100);
    EXPECT_EQ(b.gameObject().destroying(), c.hits);
    EXPECT_EQ(b.popDamage, c.hits ? "30" : "");
    this->world.step();
  }
}

TYPED_TEST(TwinCarrierTest, PlayerSideOrder) {
  GameObject& body = this->world.createTemplate("OrcBody");
  GameObject& spark = this->world.createTemplate("Spark");
  GameObject& hero = this->world.createObject("Hero");
  auto* bar = hero.template addComponent<typename TypeParam::Bar>();
  auto orc = this->fighter("Orc", "Enemy", {4, 0, 9});
  orc.status->maxHealth = 80;
  // Exactly the carrier's 30 damage, so this single hit kills and the death body appears in the
  // middle of the hit's steps.
  orc.status->health = 30;
  orc.status->deathBody = Ref<GameObject>(body);
  auto& b = this->carrier("Player", {4, 1, 8});
  b.shooter = Ref<GameObject>(hero);
  b.hitEffect = Ref<GameObject>(spark);
  b.transform().setRotation(math::euler(0, 45, 0));
  b.OnTriggerEnter(*orc.collider);

  // The popup comes before the killing damage, the hit effect after it.
  ASSERT_GE(this->createdAt("Popup(Clone)"), 0);
  // createdAt gives -1 for a missing object, which would pass as "earlier", so the popup is
  // checked for existence first. A missing body or spark fails these comparisons by itself.
  EXPECT_LT(this->createdAt("Popup(Clone)"), this->createdAt("OrcBody(Clone)"));
  EXPECT_LT(this->createdAt("OrcBody(Clone)"), this->createdAt("Spark(Clone)"));
  GameObject& popup = *this->world.find("Popup(Clone)");
  // Carrier and orc stand at different points to tell the two sources apart: the popup takes the
  // target's position with the carrier's rotation, while the spark below takes the carrier's
  // position.
  EXPECT_EQ(popup.transform().position(), Vec3(4, 0, 9));
  EXPECT_TRUE(math::sameRotation(popup.transform().rotation(), math::euler(0, 45, 0)));
  EXPECT_EQ(popup.template getComponent<typename TypeParam::Popup>()->damage, "30");
  EXPECT_EQ(this->world.find("Spark(Clone)")->transform().position(), Vec3(4, 1, 8));
  // The bar shows the enemy although the hit killed it.
  EXPECT_TRUE(bar->show);
  EXPECT_EQ(bar->maxHp, 80);
  EXPECT_EQ(bar->enemyName, "Orc");
}

// The reverse of the player side: the ally dies first and the popup follows, and it stands at the
// carrier's position, not at the target's.
TYPED_TEST(TwinCarrierTest, EnemySideOrder) {
  GameObject& body = this->world.createTemplate("AllyBody");
  auto ally = this->fighter("Ally", "Ally", {0, 0, 3});
  ally.status->health = 30;
  ally.status->deathBody = Ref<GameObject>(body);
  auto& b = this->carrier("Enemy", {0, 1, 2});
  b.OnTriggerEnter(*ally.collider);
  EXPECT_GT(this->createdAt("Popup(Clone)"), this->createdAt("AllyBody(Clone)"));
  GameObject& popup = *this->world.find("Popup(Clone)");
  EXPECT_EQ(popup.transform().position(), Vec3(0, 1, 2));
  EXPECT_EQ(popup.template getComponent<typename TypeParam::Popup>()->damage, "30");
}

// A dodge turns the popup text into "Evaded" but stops neither the flinch nor the carrier's end.
// The direction runs from carrier to target at unit length: the offset (3, 0, 4) is 5 long, which
// gives 0.6 and 0.8.
TYPED_TEST(TwinCarrierTest, EvadedHitStillFlinchesAndTheCarrierGoes) {
  auto p = this->fighter("Player", "Player", {3, 0, 4});
  auto* probe = p.object->template addComponent<FlinchProbe>();
  p.status->dodge = true;
  auto& b = this->carrier("Enemy");
  b.flinch = true;
  b.OnTriggerEnter(*p.collider);
  EXPECT_EQ(b.popDamage, "Evaded");
  ASSERT_EQ(probe->directions.size(), 1u);
  EXPECT_NEAR(probe->directions[0].x, 0.6f, 1e-5);
  EXPECT_NEAR(probe->directions[0].z, 0.8f, 1e-5);
  EXPECT_TRUE(b.gameObject().destroying());
}

// During the step the child copies only damage and side from its master. The master's flinch is
// set and the part's penetrate is set so that copying too much, or resetting the part's own
// settings, would show.
TYPED_TEST(TwinCarrierTest, ChildTakesDamageAndSideFromItsMaster) {
  auto& main = this->carrier("Enemy");
  main.totalDamage = 44;
  main.flinch = true;
  GameObject& part = this->world.createObject("Part");
  auto* own = part.template addComponent<typename TypeParam::Carrier>();
  own->penetrate = true;
  part.template addComponent<typename TypeParam::Child>()->master = Ref<GameObject>(main.gameObject());
  GameObject& orphan = this->world.createObject("Orphan");
  orphan.template addComponent<typename TypeParam::Carrier>();
  orphan.template addComponent<typename TypeParam::Child>();
  this->world.step();
  EXPECT_EQ(own->totalDamage, 44);
  EXPECT_EQ(own->shooterTag, "Enemy");
  EXPECT_FALSE(own->flinch);
  EXPECT_TRUE(own->penetrate);
  // Exactly one: the orphan complains, and the part with a master must not.
  EXPECT_EQ(this->world.console().countContaining(TypeParam::kChildComplaint), 1);
}

TYPED_TEST(TwinCarrierTest, DamageAreaHurtsOnlyThePlayerAndRewardsGoToThePlayer) {
  auto* area = this->world.createObject("Spikes").template addComponent<typename TypeParam::Area>();
  auto p = this->fighter("Hero", "Player");
  auto ally = this->fighter("Friend", "Ally");
  auto enemy = this->fighter("Orc", "Enemy");
  p.status->maxHealth = p.status->health = 200;
  // Half effectiveness makes each of the two entries cost 25, so 200 falls to 150; the ally and
  // the enemy keep their 100.
  p.status->elementEffective[0].effective = 50;
  area->OnTriggerEnter(*p.collider);
  area->OnTriggerEnter(*p.collider);  // once per entry
  area->OnTriggerEnter(*ally.collider);
  area->OnTriggerEnter(*enemy.collider);
  EXPECT_EQ(p.status->health, 150);
  EXPECT_EQ(ally.status->health, 100);
  EXPECT_EQ(enemy.status->health, 100);
  EXPECT_EQ(this->world.find("Popup(Clone)"), nullptr);

  this->world.createObject("Reward").template addComponent<typename TypeParam::Reward>()->expGain = 120;
  this->world.step();
  // The 120 points fill the first level's 100 and the remaining 20 carry over into the second. The
  // step is what makes the reward component pay out.
  EXPECT_EQ(p.status->level, 2);
  EXPECT_EQ(p.status->exp, 20);
}

}  // namespace
