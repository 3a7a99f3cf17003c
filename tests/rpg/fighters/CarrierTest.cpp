#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/carriers/DamageArea.h"
#include "rpg/fighters/carriers/DestroyObject.h"
#include "rpg/fighters/carriers/MoveForward.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/hud/ShowEnemyHealth.h"
#include "rpg/fighters/stats/GainEXP.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;
using namespace rpg;

namespace {

// The spread clamp, the side matrix and child carriers run for both games' carriers in
// tests/twins; these are the role-playing carrier's own cases.

// Receives "Flinch" like the fighters' controllers do.
class FlinchProbe : public Component {
 public:
  static constexpr const char* kTypeName = "FlinchProbe";
  // The operation has to be registered under this name, because the carrier knows nothing of this
  // type and reaches it by name.
  static void Describe(TypeBuilder<FlinchProbe>& t) { t.op("Flinch", &FlinchProbe::Flinch); }
  void Flinch(Vec3 direction) { directions.push_back(direction); }
  std::vector<Vec3> directions;
};

class CarrierTest : public ::testing::Test {
 protected:
  // Plain pointers to parts of one object in the world; they are good only while that object
  // exists.
  struct Fighter {
    GameObject* object;
    Status* status;
    Collider* collider;
  };
  Fighter fighter(const std::string& name, const std::string& tag, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto* s = o.addComponent<Status>();
    auto* c = o.addComponent<SphereCollider>();
    return {&o, s, c};
  }
  // Sets totalDamage directly and so skips Setting and its random roll: a hit starts from exactly
  // 30. The side is the tag of whoever fired, not of the target.
  BulletStatus& carrier(const std::string& side, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject("Bolt");
    o.transform().setPosition(at);
    auto* b = o.addComponent<BulletStatus>();
    b->shooterTag = side;
    b->totalDamage = 30;
    b->Popup = Ref<GameObject>(popupTemplate);
    return *b;
  }
  // Returns matches in the world's object order, and an empty list if there are none, so callers
  // that index it rely on at least one match.
  std::vector<GameObject*> named(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : world.allObjects())
      if (o->name() == name) out.push_back(o);
    return out;
  }
  // Hits read the text from a DamagePopup on the copy, so the template needs the component before
  // any carrier spawns it.
  void SetUp() override { popupTemplate.addComponent<DamagePopup>(); }

  World world;
  // Created through world, so it must be declared after it.
  GameObject& popupTemplate = world.createTemplate("Popup");
};

TEST_F(CarrierTest, SettingRollsFromTheAttackerAndTheSpread) {
  struct Case {
    const char* what;
    int damage, damageMax, variance;
    AtkType type;
    int str, mag;
  };
  // The unused attack value differs from the used one in most rows, so picking the wrong one
  // changes the result. No frame runs, so the carrier has not started and variance is used as set,
  // even 150, which gives a spread range from -50 to 250.
  const Case cases[] = {
      {"defaults", 10, 20, 15, AtkType::Physic, 5, 99},
      {"equal bounds", 25, 25, 15, AtkType::Physic, 0, 0},
      {"magic uses the magic attack", 10, 20, 15, AtkType::Magic, 99, 7},
      {"no spread before the carrier starts", 10, 20, 0, AtkType::Physic, 5, 0},
      {"wide spread", 1, 50, 150, AtkType::Physic, 20, 0},
  };
  GameObject& owner = world.createObject("Hero");
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
      BulletStatus& b = carrier("Player");
      b.damage = c.damage;
      b.damageMax = c.damageMax;
      b.variance = c.variance;
      b.AttackType = c.type;
      // Seeding comes right before Setting, so that nothing done while building the carrier can
      // use up a draw.
      world.random().seed(seed);
      // A second generator with the same seed repeats the draws. They must be taken in the same
      // order as in Setting, base damage first and then spread, or the two drift apart.
      Random mirror(seed);
      const int base = mirror.range(c.damage, c.damageMax);
      const int spread = mirror.range(100 - c.variance, 100 + c.variance);
      const int attack = c.type == AtkType::Physic ? c.str : c.mag;
      // The tag passed here replaces the "Player" the helper set, which the check on shooterTag
      // below confirms.
      b.Setting(c.str, c.mag, "Enemy", Ref<GameObject>(owner));
      EXPECT_EQ(b.playerAttack, attack);
      // Integer arithmetic, multiplied before it is divided: base 12, attack 5 and spread 110 give
      // 110 * 17 / 100 = 18.
      EXPECT_EQ(b.totalDamage, spread * (base + attack) / 100);
      EXPECT_EQ(b.shooterTag, "Enemy");
      EXPECT_EQ(b.shooter, Ref<GameObject>(owner));
    }
  }
}

// With damage 10 to 20, spread 15 and attack 5, the lowest roll is 85 * 15 / 100 = 12. With both
// upper bounds left out, the highest is 114 * 24 / 100 = 27.
TEST_F(CarrierTest, DefaultRollStaysBetween12And27) {
  int low = 1000, high = 0;
  for (int i = 0; i < 400; ++i) {
    BulletStatus& b = carrier("Player");
    b.Setting(5, 0, "Player", {});
    low = std::min(low, b.totalDamage);
    high = std::max(high, b.totalDamage);
  }
  EXPECT_GE(low, 12);
  EXPECT_LE(high, 27);
  // The two looser bounds make sure the rolls really vary; a constant result in the middle would
  // pass the first two checks.
  EXPECT_LT(low, 15);
  EXPECT_GT(high, 24);
}

TEST_F(CarrierTest, PlayerSidePopupStandsOnTheTargetBeforeTheDamage) {
  GameObject& body = world.createTemplate("OrcBody");
  Fighter orc = fighter("Orc", "Enemy", {4, 0, 9});
  // Exactly the carrier's damage, so the hit kills and the body is spawned. The body then marks
  // the moment of the damage among the objects.
  orc.status->health = 30;
  orc.status->deathBody = Ref<GameObject>(body);
  BulletStatus& b = carrier("Player", {4, 1, 8});
  // The rotation is given to the carrier, not the target, so the popup's angle shows which of the
  // two it was taken from.
  b.transform().setRotation(math::euler(0, 45, 0));
  b.OnTriggerEnter(*orc.collider);

  // One copy of the list serves both searches, so the two iterators can be compared; objects stand
  // in it in order of creation.
  auto objects = world.allObjects();
  auto popupAt = std::find_if(objects.begin(), objects.end(), [](GameObject* o) { return o->name() == "Popup(Clone)"; });
  auto bodyAt = std::find_if(objects.begin(), objects.end(), [](GameObject* o) { return o->name() == "OrcBody(Clone)"; });
  ASSERT_NE(popupAt, objects.end());
  ASSERT_NE(bodyAt, objects.end());
  EXPECT_LT(popupAt, bodyAt);  // created before the killing damage
  GameObject& popup = **popupAt;
  EXPECT_EQ(popup.transform().position(), Vec3(4, 0, 9));
  EXPECT_TRUE(math::sameRotation(popup.transform().rotation(), math::euler(0, 45, 0)));
  EXPECT_EQ(popup.getComponent<DamagePopup>()->damage, "30");
}

TEST_F(CarrierTest, EnemySidePopupStandsWhereTheCarrierIsAfterTheDamage) {
  GameObject& body = world.createTemplate("AllyBody");
  Fighter ally = fighter("Ally", "Ally", {0, 0, 3});
  // Same set-up as for the player's side: a killing hit leaves a body whose place in the list
  // dates the damage.
  ally.status->health = 30;
  ally.status->deathBody = Ref<GameObject>(body);
  BulletStatus& b = carrier("Enemy", {0, 1, 2});
  b.OnTriggerEnter(*ally.collider);

  auto objects = world.allObjects();
  auto popupAt = std::find_if(objects.begin(), objects.end(), [](GameObject* o) { return o->name() == "Popup(Clone)"; });
  auto bodyAt = std::find_if(objects.begin(), objects.end(), [](GameObject* o) { return o->name() == "AllyBody(Clone)"; });
  ASSERT_NE(popupAt, objects.end());
  ASSERT_NE(bodyAt, objects.end());
  // The opposite order to the player's side: here the body comes first, then the popup.
  EXPECT_GT(popupAt, bodyAt);
  // This is the carrier's position; the ally itself stands at (0, 0, 3).
  EXPECT_EQ((*popupAt)->transform().position(), Vec3(0, 1, 2));
  EXPECT_EQ((*popupAt)->getComponent<DamagePopup>()->damage, "30");
}

TEST_F(CarrierTest, PenetratingCarrierHitsEveryEnemyAndStays) {
  Fighter a = fighter("A", "Enemy");
  Fighter c = fighter("C", "Enemy");
  BulletStatus& b = carrier("Player");
  // Without this flag the first hit would mark the carrier for destruction. With it both targets
  // go from 100 to 70 and each gets a popup.
  b.penetrate = true;
  b.OnTriggerEnter(*a.collider);
  b.OnTriggerEnter(*c.collider);
  EXPECT_EQ(a.status->health, 70);
  EXPECT_EQ(c.status->health, 70);
  EXPECT_FALSE(b.gameObject().destroying());
  EXPECT_EQ(named("Popup(Clone)").size(), 2u);
}

TEST_F(CarrierTest, EvadedHitStillFlinchesAndRemovesTheCarrier) {
  Fighter p = fighter("Player", "Player", {3, 0, 4});
  auto* probe = p.object->addComponent<FlinchProbe>();
  // The dodge stops the damage only: the popup, the flinch and the removal of the carrier still
  // take place.
  p.status->dodge = true;
  BulletStatus& b = carrier("Enemy");
  b.flinch = true;
  b.OnTriggerEnter(*p.collider);
  EXPECT_EQ(b.popDamage, "Evaded");
  EXPECT_EQ(named("Popup(Clone)")[0]->getComponent<DamagePopup>()->damage, "Evaded");
  ASSERT_EQ(probe->directions.size(), 1u);
  // The carrier is at the origin and the target at (3, 0, 4), a distance of 5, so the unit vector
  // from carrier to target is (0.6, 0, 0.8).
  EXPECT_NEAR(probe->directions[0].x, 0.6f, 1e-5);
  EXPECT_NEAR(probe->directions[0].y, 0.0f, 1e-5);
  EXPECT_NEAR(probe->directions[0].z, 0.8f, 1e-5);
  EXPECT_TRUE(b.gameObject().destroying());
  EXPECT_EQ(p.status->health, 100);
}

TEST_F(CarrierTest, NoFlinchUnlessAskedAndDeadTargetsShowNothing) {
  Fighter e = fighter("Orc", "Enemy");
  auto* probe = e.object->addComponent<FlinchProbe>();
  e.status->dead = true;
  BulletStatus& b = carrier("Player");
  // A dead target still uses up the carrier and still gets a popup, but its text is empty.
  b.OnTriggerEnter(*e.collider);
  EXPECT_TRUE(probe->directions.empty());
  EXPECT_EQ(b.popDamage, "");
  EXPECT_EQ(named("Popup(Clone)")[0]->getComponent<DamagePopup>()->damage, "");
  EXPECT_TRUE(b.gameObject().destroying());
}

TEST_F(CarrierTest, MagicCarrierUsesMagicDefenceAndTheElement) {
  Fighter e = fighter("Imp", "Enemy");
  e.status->mdef = 10;
  // Large enough to give a clearly different result if physical defence were applied to a magic
  // hit.
  e.status->def = 1000;
  e.status->elementEffective[static_cast<int>(Elementala::Ice)].effective = 200;
  BulletStatus& b = carrier("Player");
  b.AttackType = AtkType::Magic;
  b.element = Elementala::Ice;
  b.OnTriggerEnter(*e.collider);
  EXPECT_EQ(b.popDamage, "40");  // (30 - 10) x 200 / 100
}

TEST_F(CarrierTest, HitEffectAndTheShootersEnemyBar) {
  GameObject& spark = world.createTemplate("Spark");
  GameObject& hero = world.createObject("Hero");
  auto* bar = hero.addComponent<ShowEnemyHealth>();
  Fighter e = fighter("Orc", "Enemy", {0, 0, 5});
  e.status->maxHealth = 250;
  BulletStatus& b = carrier("Player", {0, 0, 4});
  // The enemy bar is looked up on the shooter, so this reference has to be set before the hit.
  b.shooter = Ref<GameObject>(hero);
  b.hitEffect = Ref<GameObject>(spark);
  b.OnTriggerEnter(*e.collider);
  ASSERT_EQ(named("Spark(Clone)").size(), 1u);
  // The effect appears where the carrier is, not at the target one unit further on.
  EXPECT_EQ(named("Spark(Clone)")[0]->transform().position(), Vec3(0, 0, 4));
  EXPECT_TRUE(bar->show);
  EXPECT_EQ(bar->maxHp, 250);
  EXPECT_EQ(bar->enemyName, "Orc");
  EXPECT_EQ(bar->target, Ref<GameObject>(*e.object));
}

TEST_F(CarrierTest, KillingHitStillShowsTheEnemyOnTheShootersBar) {
  GameObject& hero = world.createObject("Hero");
  auto* bar = hero.addComponent<ShowEnemyHealth>();
  Fighter e = fighter("Bat", "Enemy");
  e.status->maxHealth = 90;
  // Less than the 30 damage, so the target dies in the very hit that has to fill the bar.
  e.status->health = 10;
  BulletStatus& b = carrier("Player");
  b.shooter = Ref<GameObject>(hero);
  b.OnTriggerEnter(*e.collider);
  ASSERT_TRUE(e.status->dead);
  EXPECT_TRUE(bar->show);
  EXPECT_EQ(bar->maxHp, 90);
  EXPECT_EQ(bar->enemyName, "Bat");
  // The bar refreshes its health value in a frame, so a step is needed before reading it.
  world.step();
  EXPECT_EQ(bar->hp, 0);  // the enemy is gone
}

TEST_F(CarrierTest, FighterWithoutStatusTakesNoDamage) {
  GameObject& dummy = world.createObject("Dummy");
  dummy.setTag("Enemy");
  auto* collider = dummy.addComponent<SphereCollider>();
  BulletStatus& b = carrier("Player");
  b.OnTriggerEnter(*collider);
  // The missing component is reported on the console and the hit carries on: empty damage text,
  // and the carrier is removed as usual.
  EXPECT_TRUE(world.console().contains("Dummy has no Status: the hit deals no damage"));
  EXPECT_EQ(b.popDamage, "");
  EXPECT_TRUE(b.gameObject().destroying());
}

TEST_F(CarrierTest, MoveForwardFliesAlongItsRotatedDirectionAndExpires) {
  GameObject& o = world.createObject("Arrow");
  o.transform().setRotation(math::euler(0, 90, 0));  // forward is +X
  auto* m = o.addComponent<MoveForward>();
  m->Speed = 6;
  m->duration = 0.5f;
  // Expiry destroys the object, so from then on its fate may be read only through this Ref, not
  // through o.
  Ref<GameObject> alive(o);
  world.runSeconds(0.25f);
  // At speed 6 it should have covered 1.5 units; the tolerance leaves room for about one frame
  // more or less.
  EXPECT_NEAR(o.transform().position().x, 6 * 0.25f, 0.15f);
  EXPECT_NEAR(o.transform().position().z, 0, 1e-4);
  // Brings the total to 0.55 seconds, just past the duration of 0.5.
  world.runSeconds(0.3f);
  EXPECT_FALSE(alive);

  GameObject& slash = world.createObject("Slash");
  // The lifetime is left at its default; the two runs below place it between 1.4 and 1.6 seconds.
  slash.addComponent<DestroyObject>();
  Ref<GameObject> slashAlive(slash);
  world.runSeconds(1.4f);
  EXPECT_TRUE(slashAlive);
  world.runSeconds(0.2f);
  EXPECT_FALSE(slashAlive);
}

TEST_F(CarrierTest, DamageAreaHurtsOnlyThePlayer) {
  GameObject& zone = world.createObject("Spikes");
  auto* area = zone.addComponent<DamageArea>();
  Fighter p = fighter("Player", "Player");
  Fighter ally = fighter("Ally", "Ally");
  Fighter enemy = fighter("Orc", "Enemy");
  // Room above the usual 100, so that the loss of 25 is not hidden by a limit.
  p.status->maxHealth = p.status->health = 200;
  p.status->elementEffective[0].effective = 50;
  auto* probe = p.object->addComponent<FlinchProbe>();
  area->OnTriggerEnter(*p.collider);
  area->OnTriggerEnter(*ally.collider);
  area->OnTriggerEnter(*enemy.collider);
  EXPECT_EQ(p.status->health, 175);  // 50 at Normal effectiveness 50 percent
  EXPECT_EQ(ally.status->health, 100);
  EXPECT_EQ(enemy.status->health, 100);
  // Unlike a carrier's hit, the area neither makes its victim flinch nor spawns a popup.
  EXPECT_TRUE(probe->directions.empty());
  EXPECT_TRUE(named("Popup(Clone)").empty());
}

TEST_F(CarrierTest, GainEXPRewardsThePlayerWhenItStarts) {
  Fighter p = fighter("Hero", "Player");
  world.createObject("Reward").addComponent<GainEXP>()->expGain = 120;
  world.createObject("Small reward").addComponent<GainEXP>();  // 20
  // Both rewards are paid as their components start, which happens in this one step.
  world.step();
  EXPECT_EQ(p.status->level, 2);
  // The gains add up to 120 + 20 = 140; level 2 takes 100 of it and 40 is left over.
  EXPECT_EQ(p.status->exp, 140 - 100);
}

TEST_F(CarrierTest, FlyingCarrierHitsThroughThePhysicsWorld) {
  GameObject& orc = world.createObject("Orc");
  orc.setTag("Enemy");
  orc.transform().setPosition({0, 0, 5});
  auto* status = orc.addComponent<Status>();
  orc.addComponent<CharacterController>();
  GameObject& bolt = world.createObject("Bolt");
  auto* b = bolt.addComponent<BulletStatus>();
  b->totalDamage = 25;
  auto* sphere = bolt.addComponent<SphereCollider>();
  sphere->setTrigger(true);
  sphere->setRadius(0.2f);
  auto* m = bolt.addComponent<MoveForward>();
  m->Speed = 10;
  m->duration = 2;
  Ref<GameObject> alive(bolt);
  world.runSeconds(1);
  EXPECT_EQ(status->health, 75);
  EXPECT_FALSE(alive);
}

}  // namespace
