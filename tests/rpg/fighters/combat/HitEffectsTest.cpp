#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/physics/SphereCollider.h"
#include "rpg/fighters/ai/AIfriend.h"
#include "rpg/fighters/combat/AbnormalStatAttack.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/skills/HealingSkill.h"
#include "rpg/fighters/skills/SpawnPet.h"
#include "tests/rpg/fighters/PlayerKit.h"

using namespace common;
using namespace engine;
using namespace rpg;

namespace {

class HitEffectsTest : public ::testing::Test {
 protected:
  Status& fighter(const std::string& name, const std::string& tag, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>();
    return *o.addComponent<Status>();
  }
  // A carrier built out of play, so that its fields are set before it starts.
  template <class Effect>
  Effect& carrier(const std::string& side, Ref<GameObject> shooter, Vec3 at = {0, 0, 0}) {
    // The side and the shooter must be in place before addToPlay. The effect goes back by
    // reference, which is no longer valid once the carrier has removed itself; a test that looks
    // at the carrier after that needs a Ref or alive().
    GameObject& o = world.createDetached("Carrier", world.currentScene());
    o.transform().setPosition(at);
    auto* bullet = o.addComponent<BulletStatus>();
    bullet->shooterTag = side;
    bullet->shooter = shooter;
    auto* effect = o.addComponent<Effect>();
    world.addToPlay(o, false);
    return *effect;
  }
  // Counts the instances in play by name. Objects already marked for destruction are left out, so
  // the count is right even before they are gone, and templates are left out because they are not
  // in play.
  int alive(const std::string& name) const {
    int n = 0;
    for (GameObject* o : world.allObjects())
      if (o->name() == name && !o->destroying() && !o->isTemplate()) ++n;
    return n;
  }

  World world;
};

TEST_F(HitEffectsTest, AnAbnormalStateTakesByItsChanceThenTheFightersResistance) {
  struct Case {
    int chance;
    int resist;
  };
  // The two ends and a middle chance, then a full chance against full resistance. A resistance
  // between 0 and 100 would bring in a second roll that the mirror does not make.
  for (const Case& c : {Case{0, 0}, Case{30, 0}, Case{100, 0}, Case{100, 100}}) {
    int taken = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(testing::Message() << "chance " << c.chance << ", resist " << c.resist << ", seed " << seed);
      Status& enemy = fighter("Orc", "Enemy");
      enemy.statusResist.poisonResist = c.resist;
      auto& attack = carrier<AbnormalStatAttack>("Player", {});
      attack.chance = c.chance;
      // Seeded right before the call, after the fighter and carrier are built, so that the
      // effect's first draw is the one the mirror makes. A draw in between would set the two
      // apart.
      world.random().seed(seed);
      Random mirror(seed);
      // With chance 30 a draw of 30 still passes and 31 does not. A draw of 0 would satisfy 0 >=
      // 0, so chance 0 needs the test of its own.
      const bool passes = c.chance > 0 && c.chance >= mirror.range(0, 100);
      attack.InflictAbnormalStats(Ref<GameObject>(enemy.gameObject()));
      EXPECT_EQ(enemy.poison, passes && c.resist < 100);
      taken += enemy.poison ? 1 : 0;
    }
    if (c.chance == 100 && c.resist == 0) {
      EXPECT_EQ(taken, 100);
    }
    if (c.chance == 0) {
      EXPECT_EQ(taken, 0);
    }
  }
}

TEST_F(HitEffectsTest, AnEnemysPoisonReachesThePlayerButNotAnAlly) {
  Status& player = fighter("Player", "Player", {0, 0, 0});
  Status& ally = fighter("Wolf", "Ally", {10, 0, 0});
  Status& enemy = fighter("Orc", "Enemy", {20, 0, 0});
  // One poison trigger on each fighter, ten units apart, so that the result for one fighter does
  // not come from a neighbour's carrier.
  for (Vec3 at : {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{20, 0, 0}}) {
    auto& poison = carrier<AbnormalStatAttack>("Enemy", {}, at);
    poison.gameObject().addComponent<SphereCollider>()->setTrigger(true);
  }
  world.runFrames(3);
  EXPECT_TRUE(player.poison);
  EXPECT_FALSE(ally.poison);
  EXPECT_FALSE(enemy.poison);
  EXPECT_LT(ally.health, ally.maxHealth) << "the carrier's own damage still hits the ally";
}

TEST_F(HitEffectsTest, AHealSpreadsByTheClampedVarianceUpToTheMaximum) {
  GameObject& popup = world.createTemplate("Popup");
  popup.addComponent<DamagePopup>();
  struct Case {
    int variance, used;
    int health;
  };
  // The variance is held to 1..100: 150 counts as 100, and both 0 and -5 count as 1. The last case
  // starts at 990 of 1000, where even the smallest heal of 85 reaches the maximum.
  for (const Case& c : {Case{15, 15, 100}, Case{150, 100, 100}, Case{0, 1, 100}, Case{-5, 1, 100}, Case{15, 15, 990}}) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(testing::Message() << "variance " << c.variance << ", seed " << seed);
      Status& caster = fighter("Player", "Player");
      caster.maxHealth = 1000;
      caster.health = c.health;
      auto& heal = carrier<HealingSkill>("Player", Ref<GameObject>(caster.gameObject()));
      heal.hpRestore = 100;
      heal.variance = c.variance;
      heal.Popup = Ref<GameObject>(popup);
      world.random().seed(seed);
      Random mirror(seed);
      // A variance of 15 draws a percentage from 85 up towards 115. With a base of 100 the amount
      // equals the draw: 107 gives 100 * 107 / 100 = 107.
      const int amount = 100 * mirror.range(100 - c.used, 100 + c.used) / 100;
      // Taken before the step, because the Ref reads as empty once the carrier is gone, while the
      // reference named heal would dangle.
      Ref<GameObject> removed(heal.gameObject());
      world.step();  // the heal starts and its carrier goes
      EXPECT_FALSE(removed);
      EXPECT_EQ(caster.health, std::min(1000, c.health + amount));
      std::vector<DamagePopup*> popups = world.findObjectsOfType<DamagePopup>();
      ASSERT_FALSE(popups.empty());
      // Popups of earlier rounds may still be there, so the last one is read. It shows the rolled
      // amount, not the health gained: from 990 a roll of 107 adds 10 but shows 107.
      EXPECT_EQ(popups.back()->damage, std::to_string(amount));
      world.destroy(caster.gameObject());
    }
  }
}

TEST_F(HitEffectsTest, ANothingHealStillBuffsAndGoes) {
  GameObject& popup = world.createTemplate("Popup");
  popup.addComponent<DamagePopup>();
  Status& caster = fighter("Player", "Player");
  caster.health = 50;
  // hpRestore stays at its default, which has to mean no change in health and no popup, while the
  // buff is still given and the carrier still goes.
  auto& heal = carrier<HealingSkill>("Player", Ref<GameObject>(caster.gameObject()));
  heal.Popup = Ref<GameObject>(popup);
  heal.buffs = buff::Brave;
  heal.statusAmount = 10;
  world.step();
  EXPECT_EQ(caster.health, 50);
  EXPECT_EQ(alive("Popup(Clone)"), 0);
  EXPECT_TRUE(caster.brave);
  EXPECT_EQ(alive("Carrier"), 0);
}

TEST_F(HitEffectsTest, CarriersWithoutACasterOnlyGo) {
  carrier<HealingSkill>("Player", {}).hpRestore = 100;
  carrier<SpawnPet>("Player", {});
  Status& stranger = fighter("Stranger", "Player");  // no attack controller
  // A shooter without an attack controller is reported with the same message as no shooter at all,
  // hence the count of two below.
  carrier<SpawnPet>("Player", Ref<GameObject>(stranger.gameObject()));
  world.step();
  EXPECT_TRUE(world.console().contains(HealingSkill::kNoCaster));
  EXPECT_EQ(world.console().count(SpawnPet::kNoCaster), 2);
  world.step();
  EXPECT_EQ(alive("Carrier"), 0);
}

TEST_F(HitEffectsTest, ASecondSummonLeavesOnePetAndTheFirstsBody) {
  rpg::kit::PlayerKit kit{world};
  GameObject& caster = kit.build();
  // Turned away from the default rotation, so that the last check can tell a copied rotation from
  // an unset one.
  caster.transform().setRotation(math::euler(0, 90, 0));
  GameObject& body = world.createTemplate("PetBody");
  (void)body;
  GameObject& pet = world.createTemplate("Pet");
  pet.addComponent<Status>()->deathBody = Ref<GameObject>(body);
  // Off, so the pet keeps the pose it is made with instead of turning to its master.
  pet.addComponent<AIfriend>()->setEnabled(false);
  // The first cast stands at x = 2 and the second at x = 4, so the position shows which pet is
  // left. The body count is 0 after the first cast and 1 after the second, when the first pet has
  // died.
  for (int cast = 1; cast <= 2; ++cast) {
    SCOPED_TRACE(cast);
    auto& summon = carrier<SpawnPet>("Player", Ref<GameObject>(caster), {cast * 2.0f, 0, 0});
    summon.petPrefab = Ref<GameObject>(pet);
    world.step();
    world.step();
    EXPECT_EQ(alive("Pet(Clone)"), 1);
    EXPECT_EQ(alive("PetBody(Clone)"), cast - 1);
    // Read through the attack controller, whose reference has to move on to the new pet; it would
    // be null if it still pointed at the dead one.
    GameObject* now = kit.attack->pet.get();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getComponent<AIfriend>()->master, Ref<GameObject>(caster));
    EXPECT_NEAR(now->transform().position().x, cast * 2.0f, 1e-4f);
    EXPECT_NEAR(now->transform().position().y, 0.3f, 1e-4f);
    EXPECT_TRUE(math::sameRotation(now->transform().rotation(), caster.transform().rotation()));
  }
  EXPECT_EQ(alive("Carrier"), 0);
}

}  // namespace
