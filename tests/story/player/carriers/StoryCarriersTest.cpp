// The story carriers' own rules: shots, fire, the laser flag, a carrier without a popup,
// pet summons and the timed removal. The rules shared with the role-playing carriers are
// run against both games in the twin tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "story/player/carriers/BulletShotC.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/carriers/CatchFireC.h"
#include "story/player/carriers/DestroyObjectC.h"
#include "story/player/carriers/PetSeams.h"
#include "story/player/carriers/SpawnPetC.h"
#include "story/player/hud/DamagePopupC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using namespace story;

namespace {

// Stand-ins for the attack controller that keeps the caster's pet and the pet's ally
// controller.
class KeeperProbe : public Component, public PetKeeper {
 public:
  static constexpr const char* kTypeName = "KeeperProbe";
  // Reads through the Ref, so a pet that has been destroyed is reported as null and not as a stale
  // pointer.
  GameObject* keptPet() const override { return pet.get(); }
  void keepPet(GameObject& p) override { pet = Ref<GameObject>(p); }
  Ref<GameObject> pet;
};

class FollowerProbe : public Component, public PetFollower {
 public:
  static constexpr const char* kTypeName = "FollowerProbe";
  void followMaster(Transform& m) override { master = Ref<GameObject>(m.gameObject()); }
  Ref<GameObject> master;
};

// Most contacts here are made by calling OnTriggerEnter directly with a fighter's collider, which
// fixes their order without depending on the physics step. A carrier does 30 damage and a fighter
// starts with 100 health, so one hit leaves 70.
class StoryCarriersTest : public ::testing::Test {
 protected:
  struct Fighter {
    GameObject* object;
    StatusC* status;
    Collider* collider;
  };
  Fighter fighter(const std::string& name, const std::string& tag, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    return {&o, o.addComponent<StatusC>(), o.addComponent<SphereCollider>()};
  }
  BulletStatusC& carrier(const std::string& side, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject("Bolt");
    o.transform().setPosition(at);
    auto* b = o.addComponent<BulletStatusC>();
    // The side decides who can be hurt: a "Player" carrier hits the "Enemy" tag and an "Enemy"
    // carrier hits the "Player" tag, while an "Ally" is left alone by the player's carriers.
    b->shooterTag = side;
    b->totalDamage = 30;
    b->Popup = Ref<GameObject>(popupTemplate);
    return *b;
  }
  // Objects marked for destruction are left out, so a test can count right after a contact without
  // running a frame first.
  std::vector<GameObject*> named(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : world.allObjects())
      if (o->name() == name && !o->destroying()) out.push_back(o);
    return out;
  }
  void SetUp() override {
    popupTemplate.addComponent<DamagePopupC>();
    // The unusual rotation lets the fire test tell a flame that kept its template's rotation from
    // one that took its target's.
    fireTemplate.transform().setRotation(math::euler(-90, 0, 0));
  }

  World world;
  // The templates are made by world, so they must stay declared below it: members are initialised
  // in the order of their declaration.
  GameObject& popupTemplate = world.createTemplate("Popup");
  GameObject& fireTemplate = world.createTemplate("Fire");
};

TEST_F(StoryCarriersTest, ShotFliesAtItsSpeedAndLivesItsDuration) {
  GameObject& spark = world.createTemplate("Spark");
  GameObject& shot = world.createObject("Shot");
  shot.transform().setRotation(math::euler(0, 90, 0));  // forward is +X
  shot.addComponent<BulletStatusC>()->hitEffect = Ref<GameObject>(spark);
  auto* body = shot.addComponent<Rigidbody>();
  auto* mover = shot.addComponent<BulletShotC>();
  mover->Speed = 12;
  Ref<GameObject> alive(shot);
  world.runSeconds(0.5f);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(mover->hitEffect, Ref<GameObject>(spark));
  EXPECT_NEAR(shot.transform().position().x, 12 * 0.5f, 0.25f);
  EXPECT_NEAR(shot.transform().position().y, 0, 1e-4);  // kinematic: no fall
  EXPECT_NEAR(shot.transform().position().z, 0, 1e-4);
  world.runSeconds(0.45f);
  EXPECT_TRUE(alive);
  world.runSeconds(0.1f);
  EXPECT_FALSE(alive);  // 1 second, wherever it is
  EXPECT_TRUE(named("Spark(Clone)").empty());
}

TEST_F(StoryCarriersTest, ShotDiesOnAWallWithItsEffectAndLeavesOtherContactsToTheCarrier) {
  GameObject& spark = world.createTemplate("Spark");
  GameObject& wall = world.createObject("Wall");
  wall.setTag("Wall");
  auto* wallBox = wall.addComponent<BoxCollider>();
  GameObject& crate = world.createObject("Crate");
  auto* crateBox = crate.addComponent<BoxCollider>();
  GameObject& shot = world.createObject("Shot");
  shot.transform().setPosition({1, 2, 3});
  shot.addComponent<BulletStatusC>()->hitEffect = Ref<GameObject>(spark);
  shot.addComponent<Rigidbody>();
  auto* mover = shot.addComponent<BulletShotC>();
  // The mover needs this frame to start and fetch the effect from the carrier before the contacts
  // are made.
  world.step();
  mover->OnTriggerEnter(*crateBox);
  EXPECT_FALSE(shot.destroying());
  mover->OnTriggerEnter(*wallBox);
  // The second contact with the wall arrives while the shot is already being destroyed and must
  // not make another spark.
  mover->OnTriggerEnter(*wallBox);
  EXPECT_TRUE(shot.destroying());
  ASSERT_EQ(named("Spark(Clone)").size(), 1u);
  EXPECT_EQ(named("Spark(Clone)")[0]->transform().position(), shot.transform().position());
}

TEST_F(StoryCarriersTest, ShotFlyingIntoAWallGoesThere) {
  GameObject& wall = world.createObject("Wall");
  wall.setTag("Wall");
  wall.transform().setPosition({0, 0, 5});
  wall.addComponent<BoxCollider>()->setSize({10, 10, 1});
  GameObject& shot = world.createObject("Shot");
  shot.addComponent<BulletStatusC>();
  shot.addComponent<Rigidbody>();
  auto* sphere = shot.addComponent<SphereCollider>();
  sphere->setTrigger(true);
  sphere->setRadius(0.2f);
  auto* mover = shot.addComponent<BulletShotC>();
  mover->Speed = 10;
  mover->duration = 3;
  Ref<GameObject> alive(shot);
  world.runSeconds(0.3f);
  EXPECT_TRUE(alive);
  world.runSeconds(0.3f);
  EXPECT_FALSE(alive);
}

TEST_F(StoryCarriersTest, ShotWithoutItsPartsSaysSoAndStillFlies) {
  GameObject& shot = world.createObject("Bare");
  shot.addComponent<BulletShotC>();
  world.runSeconds(0.25f);
  EXPECT_TRUE(world.console().contains("Bare: BulletShotC needs a BulletStatusC on its shot"));
  EXPECT_TRUE(world.console().contains("Bare: BulletShotC needs a Rigidbody on its shot"));
  // Passing z 4 in a quarter of a second means more than 16 units a second, on the default Speed
  // and without a body to move.
  EXPECT_GT(shot.transform().position().z, 4);
}

// The fire is used up by the first enemy hit, not by the first contact: the ally leaves allowFire
// set, A clears it, and C is then damaged without burning. The flag belongs to the single carrier,
// so a second one can still set C alight.
TEST_F(StoryCarriersTest, FireSetsOnlyTheFirstEnemyOfEachCarrierAlight) {
  Fighter a = fighter("A", "Enemy", {1, 0, 0});
  Fighter c = fighter("C", "Enemy", {2, 0, 0});
  Fighter friendly = fighter("Friend", "Ally");
  BulletStatusC& first = carrier("Player");
  // Without this the carrier would be spent on its first hit and could not go on to C.
  first.penetrate = true;
  auto* fire = first.gameObject().addComponent<CatchFireC>();
  fire->fire = Ref<GameObject>(fireTemplate);
  first.OnTriggerEnter(*friendly.collider);  // no hit, no fire
  EXPECT_TRUE(fire->allowFire);
  first.OnTriggerEnter(*a.collider);
  first.OnTriggerEnter(*c.collider);
  EXPECT_FALSE(fire->allowFire);
  EXPECT_EQ(c.status->health, 70);  // hit all the same
  ASSERT_EQ(a.object->transform().childCount(), 1);
  EXPECT_EQ(c.object->transform().childCount(), 0);
  GameObject& flame = *named("Fire(Clone)")[0];
  EXPECT_EQ(flame.transform().position(), Vec3(1, 0, 0));
  EXPECT_TRUE(math::sameRotation(flame.transform().rotation(), math::euler(-90, 0, 0)));
  a.object->transform().setPosition({5, 0, 5});
  EXPECT_EQ(flame.transform().position(), Vec3(5, 0, 5));  // moves with its target

  BulletStatusC& second = carrier("Player");
  second.gameObject().addComponent<CatchFireC>()->fire = Ref<GameObject>(fireTemplate);
  second.OnTriggerEnter(*c.collider);
  EXPECT_EQ(c.object->transform().childCount(), 1);
  EXPECT_EQ(named("Fire(Clone)").size(), 2u);
}

// The order is read from the world's object list: the popup first, then the body left by the
// killed orc, then the flame. The flame hangs on the dying orc, so it disappears with it in the
// next frame.
TEST_F(StoryCarriersTest, FireComesAfterTheKillingDamageAndNeverOnTheEnemySide) {
  GameObject& body = world.createTemplate("Body");
  Fighter orc = fighter("Orc", "Enemy");
  // With 10 health the 30 damage kills, and that is what makes the death body appear.
  orc.status->health = 10;
  orc.status->deathBody = Ref<GameObject>(body);
  BulletStatusC& b = carrier("Player");
  b.gameObject().addComponent<CatchFireC>()->fire = Ref<GameObject>(fireTemplate);
  b.OnTriggerEnter(*orc.collider);
  // Taken once as a copy, so that the positions found by separate calls of at() belong to the same
  // vector and can be compared.
  auto objects = world.allObjects();
  auto at = [&](const std::string& name) {
    return std::find_if(objects.begin(), objects.end(), [&](GameObject* o) { return o->name() == name; });
  };
  // A missing flame would be found at the end of the list and pass both order checks below, so its
  // presence is checked first. A missing popup or body would fail those checks by itself.
  ASSERT_NE(at("Fire(Clone)"), objects.end());
  EXPECT_LT(at("Popup(Clone)"), at("Body(Clone)"));
  EXPECT_LT(at("Body(Clone)"), at("Fire(Clone)"));
  world.step();
  EXPECT_TRUE(named("Fire(Clone)").empty());  // went with the dead orc

  Fighter hero = fighter("Hero", "Player");
  BulletStatusC& enemyShot = carrier("Enemy");
  auto* enemyFire = enemyShot.gameObject().addComponent<CatchFireC>();
  enemyFire->fire = Ref<GameObject>(fireTemplate);
  enemyShot.OnTriggerEnter(*hero.collider);
  EXPECT_EQ(hero.status->health, 70);
  // The carrier did hit the hero, yet its fire was not spent, because hits by the enemy side do
  // not light anyone.
  EXPECT_TRUE(enemyFire->allowFire);
  EXPECT_EQ(hero.object->transform().childCount(), 0);
}

TEST_F(StoryCarriersTest, FireWithoutTemplateSaysSo) {
  Fighter orc = fighter("Orc", "Enemy");
  BulletStatusC& b = carrier("Player");
  b.gameObject().addComponent<CatchFireC>();
  b.OnTriggerEnter(*orc.collider);
  EXPECT_EQ(orc.status->health, 70);
  EXPECT_TRUE(world.console().contains("Bolt: CatchFireC has no fire template; nothing is set on fire"));
}

// The contacts come before the first frame, while the flag still has the value set here, and both
// values give the same damage. The frame that follows starts the carrier and clears the flag.
TEST_F(StoryCarriersTest, LaserIsClearedWhenTheCarrierStartsAndChangesNoContact) {
  for (bool laser : {false, true}) {
    SCOPED_TRACE(laser);
    Fighter orc = fighter("Orc", "Enemy");
    Fighter ally = fighter("Friend", "Ally");
    BulletStatusC& b = carrier("Player");
    b.laser = laser;
    // Keeps the carrier alive after the hit on the orc, so that its flag can still be read once
    // the frame has run.
    b.penetrate = true;
    b.OnTriggerEnter(*ally.collider);
    b.OnTriggerEnter(*orc.collider);
    EXPECT_EQ(ally.status->health, 100);
    EXPECT_EQ(orc.status->health, 70);
    world.step();
    EXPECT_FALSE(b.laser);
  }
}

// The missing popup is reported once by each of the two carriers, hence the count of 2. Damage,
// the popup's text and the carrier's own end do not depend on the template.
TEST_F(StoryCarriersTest, CarrierWithoutPopupSaysSoAndStillHits) {
  Fighter orc = fighter("Orc", "Enemy");
  Fighter hero = fighter("Hero", "Player");
  BulletStatusC& mine = carrier("Player");
  mine.Popup = {};
  mine.OnTriggerEnter(*orc.collider);
  BulletStatusC& theirs = carrier("Enemy");
  theirs.Popup = {};
  theirs.OnTriggerEnter(*hero.collider);
  EXPECT_EQ(orc.status->health, 70);
  EXPECT_EQ(hero.status->health, 70);
  EXPECT_EQ(mine.popDamage, "30");
  EXPECT_TRUE(mine.gameObject().destroying());
  EXPECT_EQ(world.console().countContaining("Bolt: BulletStatusC has no Popup template; the hit shows no popup"), 2);
  EXPECT_TRUE(named("Popup(Clone)").empty());
}

TEST_F(StoryCarriersTest, SummonReplacesTheCastersPet) {
  GameObject& petTemplate = world.createTemplate("Wolf");
  // The death body is the visible sign that the old pet was killed through its StatusC and not
  // simply deleted.
  petTemplate.addComponent<StatusC>()->deathBody = Ref<GameObject>(world.createTemplate("WolfBody"));
  petTemplate.addComponent<FollowerProbe>();
  GameObject& caster = world.createObject("Hero");
  caster.transform().setRotation(math::euler(0, 30, 0));
  auto* keeper = caster.addComponent<KeeperProbe>();
  // The cast passes its caster on through Setting, and SpawnPetC finds the keeper of the pet by
  // way of that shooter. One frame is enough for the cast to summon and remove itself.
  auto summon = [&](Vec3 at) {
    GameObject& cast = world.createObject("Summon");
    cast.transform().setPosition(at);
    cast.addComponent<BulletStatusC>()->Setting(5, 5, "Player", Ref<GameObject>(caster));
    cast.addComponent<SpawnPetC>()->petPrefab = Ref<GameObject>(petTemplate);
    Ref<GameObject> castAlive(cast);
    world.step();
    EXPECT_FALSE(castAlive);
  };
  summon({1, 0, 2});
  GameObject* first = keeper->pet.get();
  ASSERT_NE(first, nullptr);
  // The pet appears where the cast was, raised by 0.3, but it faces the way its caster does: the
  // cast itself was never rotated.
  EXPECT_NEAR(first->transform().position().y, 0.3f, 1e-5);
  EXPECT_EQ(first->transform().position().x, 1);
  EXPECT_TRUE(math::sameRotation(first->transform().rotation(), math::euler(0, 30, 0)));
  EXPECT_EQ(first->getComponent<FollowerProbe>()->master, Ref<GameObject>(caster));
  Ref<GameObject> firstAlive(first);

  summon({4, 0, 4});
  // The extra frame lets the killed pet's removal finish before the test counts bodies and wolves.
  world.step();
  EXPECT_FALSE(firstAlive);
  EXPECT_EQ(named("WolfBody(Clone)").size(), 1u);
  EXPECT_EQ(named("Wolf(Clone)").size(), 1u);
  EXPECT_EQ(keeper->pet->transform().position().x, 4);
}

// Each cast lacks a different half: the first has a caster who keeps a pet but no template, the
// second has a template but no shooter. Both give up before touching the old pet, so a failed
// summon does not cost the caster the one he has, and both casts are still removed.
TEST_F(StoryCarriersTest, SummonWithoutTemplateOrKeeperSummonsNothing) {
  GameObject& caster = world.createObject("Hero");
  auto* keeper = caster.addComponent<KeeperProbe>();
  GameObject& oldPet = world.createObject("OldPet");
  oldPet.addComponent<StatusC>();
  keeper->pet = Ref<GameObject>(oldPet);
  GameObject& noTemplate = world.createObject("Cast1");
  noTemplate.addComponent<BulletStatusC>()->shooter = Ref<GameObject>(caster);
  noTemplate.addComponent<SpawnPetC>();
  GameObject& noCaster = world.createObject("Cast2");
  noCaster.addComponent<BulletStatusC>();
  noCaster.addComponent<SpawnPetC>()->petPrefab = Ref<GameObject>(world.createTemplate("Wolf"));
  Ref<GameObject> noTemplateAlive(noTemplate), noCasterAlive(noCaster);
  world.step();
  EXPECT_TRUE(world.console().contains("Cast1: SpawnPetC has no pet template; nothing is summoned"));
  EXPECT_EQ(world.console().countContaining("Cast2: SpawnPetC needs a carrier whose shooter keeps pets"), 1);
  EXPECT_EQ(keeper->pet, Ref<GameObject>(oldPet));
  EXPECT_FALSE(oldPet.getComponent<StatusC>()->dead);
  EXPECT_TRUE(named("Wolf(Clone)").empty());
  EXPECT_FALSE(noTemplateAlive);
  EXPECT_FALSE(noCasterAlive);
}

// Looks on either side of the default duration, at 1.4 and 1.6 s.
TEST_F(StoryCarriersTest, DestroyObjectRemovesAfterItsDuration) {
  GameObject& slash = world.createObject("Slash");
  slash.addComponent<DestroyObjectC>();
  Ref<GameObject> alive(slash);
  world.runSeconds(1.4f);
  EXPECT_TRUE(alive);
  world.runSeconds(0.2f);
  EXPECT_FALSE(alive);
}

}  // namespace
