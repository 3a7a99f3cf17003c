// Enemy zones: the zone trigger's guard, its camera shot, instruction and the HUD it hides
// and brings back; the zone camera set-up; the watcher bringing leaders out group by group;
// the bear's health and its one death body; death bodies vanishing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/zones/CountChild.h"
#include "story/player/zones/DeadBodyDestroy.h"
#include "story/player/zones/DetectBearDamage.h"
#include "story/player/zones/DetectDistance.h"
#include "story/player/zones/DetectPlayer.h"

using namespace engine;
using namespace story;

namespace {

class ZoneTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hud = world.createObject("QuestManager").addComponent<dogsactive>();
    hudPieces = {&piece("Joysticks", hud->joysticks), &piece("Canvas_HUD", hud->canva_hud),
                 &piece("Canvas_Dialogbox", hud->canva_Dialogbox), &piece("FlyCanvas", hud->flyCanva)};
    zoneObject = &world.createObject("SpiderCollider");
    zoneObject->transform().setPosition({20, 1, 0});
    zoneObject->addComponent<BoxCollider>()->setSize({4, 4, 4});
    zoneObject->getComponent<BoxCollider>()->setTrigger(true);
    zone = zoneObject->addComponent<DetectPlayer>();
    mainCamera = &piece("Main Camera", zone->MainCamera);
    enemyCamera = &piece("EnemyCamera", zone->EnemyCamera);
    enemyCamera->transform().setPosition({20, 3, -10});
    leader = &piece("Leader", zone->targetObject);
    leader->transform().setPosition({20, 0, 10});
    instruction = &piece("EnemyInstruction", zone->EnemyInstruction);
    instruction->setActive(false);
    zone->instructText = Ref<Text>(instruction->addComponent<Text>());
    zone->boxes = {Ref<GameObject>(world.createObject("Box1")), Ref<GameObject>(world.createObject("Box2")),
                   Ref<GameObject>(world.createObject("Box3"))};
    zone->isRotate = true;
    player = &world.createObject("Player");
    player->setTag("Player");
    player->addComponent<CharacterController>();
    world.step();
  }
  GameObject& piece(const char* name, Ref<GameObject>& field) {
    GameObject& o = world.createObject(name);
    field = Ref<GameObject>(o);
    return o;
  }
  std::vector<bool> hudShown() const {
    std::vector<bool> shown;
    for (GameObject* p : hudPieces) shown.push_back(p->activeSelf());
    return shown;
  }
  void walkIn() {
    player->transform().setPosition({20, 1, 0});
    world.step();
  }
  const std::vector<bool> allShown{true, true, true, true};
  const std::vector<bool> allHidden{false, false, false, false};

  World world;
  dogsactive* hud = nullptr;
  std::vector<GameObject*> hudPieces;
  GameObject* zoneObject = nullptr;
  DetectPlayer* zone = nullptr;
  GameObject *mainCamera = nullptr, *enemyCamera = nullptr, *leader = nullptr, *instruction = nullptr;
  GameObject* player = nullptr;
};

TEST_F(ZoneTriggerTest, EntryShowsTheLeaderThenTheInstructionAndClosingRestoresTheHud) {
  EXPECT_EQ(zone->joyStickOff.get(), hud);
  walkIn();
  EXPECT_FALSE(mainCamera->activeSelf());
  EXPECT_TRUE(enemyCamera->activeSelf());
  EXPECT_EQ(hudShown(), allShown);  // the HUD goes half a second later
  world.runSeconds(0.6f);
  EXPECT_EQ(hudShown(), allHidden);
  // The enemy camera keeps its eye on the leader.
  const Vec3 toLeader = math::normalized(leader->transform().position() - enemyCamera->transform().position());
  // The dot product of two unit vectors is 1 only when they point the same way. From {20, 3, -10}
  // to {20, 0, 10} the view must tilt down: a camera facing straight along z would give about
  // 0.989 and fail the tolerance.
  EXPECT_NEAR(math::dot(enemyCamera->transform().forward(), toLeader), 1, 1e-3f);
  EXPECT_FALSE(instruction->activeSelf());

  world.runSeconds(1.45f);  // 2 s after the entry
  EXPECT_TRUE(mainCamera->activeSelf());
  EXPECT_FALSE(enemyCamera->activeSelf());
  EXPECT_TRUE(instruction->activeSelf());
  EXPECT_EQ(instruction->getComponent<Text>()->text, "Kill Leader To Jump To Next Level");
  EXPECT_FALSE(zone->boxes[0]->activeSelf());
  EXPECT_FALSE(zone->boxes[1]->activeSelf());
  EXPECT_TRUE(zone->boxes[2]->activeSelf());
  EXPECT_TRUE(zone->isRotate);  // still armed
  // The end of the shot doesn't bring the HUD back; closing the panel does.
  EXPECT_EQ(hudShown(), allHidden);

  // The message finds its handler by name, so this string and the handler's spelling have to
  // change together.
  zone->gameObject().sendMessage("HideEnemyInsturctions");  // the panel's close button
  EXPECT_FALSE(instruction->activeSelf());
  EXPECT_EQ(hudShown(), allShown);
}

// Each case builds its own world and calls the handler directly, so just one condition of the
// guard differs from the first, accepted case.
TEST_F(ZoneTriggerTest, TheGuardWantsThePlayerAnArmedZoneAndAnActiveLeader) {
  struct Case {
    const char* name;
    const char* tag;
    bool armed;
    int leader;  // 0 active, 1 hidden, 2 missing
    bool reacts;
  };
  const Case cases[] = {
      {"the player in an armed zone", "Player", true, 0, true},
      {"an enemy walking in", "Enemy", true, 0, false},
      {"a zone left unarmed by the scene", "Player", false, 0, false},
      {"a hidden leader", "Player", true, 1, false},
      {"no leader", "Player", true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto* trigger = w.createObject("Zone").addComponent<DetectPlayer>();
    GameObject& main = w.createObject("Main Camera");
    GameObject& enemy = w.createObject("EnemyCamera");
    // The cameras start as main on and enemy off. A reaction swaps both and a refusal leaves both,
    // which is why the two expectations at the end are opposites.
    enemy.setActive(false);
    GameObject& boss = w.createObject("Leader");
    trigger->MainCamera = Ref<GameObject>(main);
    trigger->EnemyCamera = Ref<GameObject>(enemy);
    // In the missing case the Leader object still exists in the world but the zone holds no
    // reference to it, so the guard must go by its field and not by a search.
    if (c.leader != 2) trigger->targetObject = Ref<GameObject>(boss);
    if (c.leader == 1) boss.setActive(false);
    trigger->isRotate = c.armed;
    GameObject& visitor = w.createObject("Visitor");
    visitor.setTag(c.tag);
    auto* body = visitor.addComponent<SphereCollider>();
    w.step();
    trigger->OnTriggerEnter(*body);
    EXPECT_EQ(enemy.activeSelf(), c.reacts);
    EXPECT_EQ(main.activeSelf(), !c.reacts);
  }
}

// Two sequences overlap here. If the second entry restarted the first, no panel would be up about
// 2 s after the first entry; if it were ignored, the panel would not come back after being closed.
TEST_F(ZoneTriggerTest, ASecondEntryDuringTheShotRunsItsOwnSequence) {
  walkIn();
  world.runSeconds(1);
  // The step outside is needed because an entry is reported on the change from outside to inside.
  // Moving the player within the zone would not start a second sequence.
  player->transform().setPosition({0, 1, 0});  // out and in again
  world.step();
  walkIn();
  world.runSeconds(1.05f);  // the first sequence ends
  EXPECT_TRUE(instruction->activeSelf());
  // Closing the panel between the two endings makes the last check meaningful: only the second
  // sequence can have opened it again, 2.05 s after its own entry.
  zone->HideEnemyInsturctions();
  world.runSeconds(1);  // the second one ends: the panel again
  EXPECT_TRUE(instruction->activeSelf());
  EXPECT_TRUE(mainCamera->activeSelf());
  EXPECT_FALSE(enemyCamera->activeSelf());
}

// The two wordings differ only in letter case, so the comparison has to be exact. The function is
// static and needs no world.
TEST(ZoneInstructionTest, TheNamedZonesWriteInCapitals) {
  for (const char* name : {"SpiderCollider", "SpiderBoxCollider2", "IronBoxCollider1", "IronBoxCollider2",
                           "WolveBoxCollider1", "WolveBoxCollider2", "HulkBoxCollider1", "HulkBoxCollider2"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DetectPlayer::instructionFor(name), "Kill Leader To Jump To Next Level");
  }
  // The match is on the whole name and is case-sensitive: SpiderBoxCollider1 isn't listed although
  // its sibling with 2 is, and a lower-case or empty name also gets the plain wording.
  for (const char* name : {"SpiderBoxCollider1", "spidercollider", "Zone", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DetectPlayer::instructionFor(name), "Kill Leader to Jump to next level");
  }
}

// Only what the guard demands is present: a tagged player, an armed zone and an active leader. The
// sequence must then run to its end and report each gap instead of stopping at the first.
TEST(ZoneInstructionTest, MissingPiecesAreSkippedWithAConsoleLine) {
  World world;
  auto* zone = world.createObject("Zone").addComponent<DetectPlayer>();
  GameObject& leader = world.createObject("Leader");
  zone->targetObject = Ref<GameObject>(leader);
  zone->isRotate = true;
  GameObject& box = world.createObject("OnlyBox");
  zone->boxes = {Ref<GameObject>(box)};
  GameObject& player = world.createObject("Player");
  player.setTag("Player");
  auto* body = player.addComponent<SphereCollider>();
  world.step();
  zone->OnTriggerEnter(*body);
  // Long enough for both delayed steps, the HUD at 0.5 s and the end of the shot at 2 s, so their
  // messages are written before the console is read.
  world.runSeconds(2.1f);
  // Closing is also tried with neither a panel nor a HUD holder.
  zone->HideEnemyInsturctions();
  const Console& console = world.console();
  EXPECT_TRUE(console.contains("Zone: DetectPlayer finds no HUD holder"));
  EXPECT_TRUE(console.contains("Zone: DetectPlayer has no MainCamera; that step is skipped"));
  EXPECT_TRUE(console.contains("Zone: DetectPlayer has 1 boxes, not two; the missing ones are skipped"));
  EXPECT_TRUE(console.contains("Zone: DetectPlayer has no instructText; the text is skipped"));
  EXPECT_FALSE(box.activeSelf());  // hidden all the same
}

// The cameras begin the wrong way round, main off and enemy on, so both expectations fail unless
// the set-up acts on its own at the start.
TEST(ZoneCameraTest, AZoneStartsFromThePlayersView) {
  World world;
  auto* setUp = world.createObject("Zone").addComponent<DetectDistance>();
  GameObject& main = world.createObject("Main Camera");
  GameObject& enemy = world.createObject("EnemyCamera");
  main.setActive(false);
  setUp->MainCamera = Ref<GameObject>(main);
  setUp->EnemyCamera = Ref<GameObject>(enemy);
  world.step();
  EXPECT_TRUE(main.activeSelf());
  EXPECT_FALSE(enemy.activeSelf());
}

// ---- the zone watcher ----

class ZoneWatcherTest : public ::testing::Test {
 protected:
  // Registers the group with the watcher in call order, and that order decides which group holds
  // back which. The enemies are children of the group, since the count is taken from its children.
  GameObject& group(const char* name, int enemies) {
    GameObject& g = world.createObject(name);
    for (int i = 0; i < enemies; ++i) {
      GameObject& e = world.createObject(std::string(name) + "_" + std::to_string(i));
      e.transform().setParent(&g.transform(), false);
      e.setActive(false);  // the followers' state does not matter; the leader's does
    }
    watcher->mainLevels.emplace_back(g);
    return g;
  }
  // Every child made by group() starts inactive, so one active child means the watcher has brought
  // it out.
  bool leaderOut(GameObject& g) const {
    for (Transform* c : g.transform().children())
      if (c->gameObject().activeSelf()) return true;
    return false;
  }
  // Destroys the first child, so the group must still have one. Callers step the world afterwards
  // before they look at the result.
  void killOne(GameObject& g) { world.destroy(g.transform().child(0)->gameObject()); }

  // World must stay declared before the watcher and the car: members are initialised in
  // declaration order, and both initialisers use it.
  World world;
  CountChild* watcher = world.createObject("Watcher").addComponent<CountChild>();
  GameObject& car = world.createObject("Car");
};

// The car follows the first group's active flag in both directions, whatever the number of enemies
// in it.
TEST_F(ZoneWatcherTest, TheCarGoesWithTheFirstGroup) {
  watcher->Car = Ref<GameObject>(car);
  GameObject& first = group("Level1", 3);
  world.step();
  EXPECT_TRUE(car.activeSelf());
  first.setActive(false);
  world.step();
  EXPECT_FALSE(car.activeSelf());
  first.setActive(true);
  world.step();
  EXPECT_TRUE(car.activeSelf());
}

// The first group goes from 3 to 2 to 1. At 2 nobody comes out; at 1 its leader does, and as the
// groups behind it also hold one enemy each, the same pass runs on and brings out all three
// leaders.
TEST_F(ZoneWatcherTest, LeadersComeOutGroupByGroup) {
  GameObject& first = group("Level1", 3);
  GameObject& second = group("Level2", 1);
  GameObject& third = group("Level3", 1);
  world.step();
  EXPECT_EQ(CountChild::enemiesLeft(first), 3);
  EXPECT_FALSE(leaderOut(second));  // held back by the first group's three
  killOne(first);
  world.step();  // the kill is counted in its own frame already
  EXPECT_EQ(CountChild::enemiesLeft(first), 2);
  EXPECT_FALSE(leaderOut(first));
  killOne(first);
  world.step();
  EXPECT_EQ(CountChild::enemiesLeft(first), 1);
  EXPECT_TRUE(leaderOut(first));
  EXPECT_TRUE(leaderOut(second));
  EXPECT_TRUE(leaderOut(third));
}

// A group lets the pass go on when it is inactive or has exactly one enemy left. An active group
// with three or with none stops it, so the second leader stays hidden.
TEST_F(ZoneWatcherTest, InactiveGroupsArePassedOverAndAnEmptyOneStopsThePass) {
  struct Case {
    const char* name;
    int firstEnemies;
    bool firstActive;
    bool secondLeaderOut;
  };
  const Case cases[] = {
      {"a first group down to its leader", 1, true, true},
      {"a first group of three", 3, true, false},
      {"an empty first group, still active", 0, true, false},
      {"an inactive first group", 3, false, true},
      {"an empty inactive first group", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto* watch = w.createObject("Watcher").addComponent<CountChild>();
    GameObject& first = w.createObject("Level1");
    for (int i = 0; i < c.firstEnemies; ++i) w.createObject("Enemy").transform().setParent(&first.transform(), false);
    first.setActive(c.firstActive);
    GameObject& second = w.createObject("Level2");
    GameObject& leader = w.createObject("Leader2");
    leader.transform().setParent(&second.transform(), false);
    // Hidden first, so that only the watcher can make the final check true.
    leader.setActive(false);
    watch->mainLevels = {Ref<GameObject>(first), Ref<GameObject>(second)};
    w.step();
    EXPECT_EQ(leader.activeSelf(), c.secondLeaderOut);
  }
}

// With an empty list the car keeps its state and a console line is written. Once the list has an
// entry the car is driven by it, even if that entry's object is gone.
TEST_F(ZoneWatcherTest, NoGroupsOrAMissingOneAreNoFault) {
  watcher->Car = Ref<GameObject>(car);
  world.step();
  EXPECT_TRUE(car.activeSelf());
  EXPECT_TRUE(world.console().contains("Watcher: CountChild has no groups; the car is left as it is"));
  GameObject& gone = world.createObject("Gone");
  watcher->mainLevels.emplace_back(gone);
  GameObject& second = group("Level2", 1);
  // The reference was stored before this, so the list now starts with a dead entry that the
  // watcher has to step over to reach the second group.
  world.destroy(gone);
  world.step();
  EXPECT_FALSE(car.activeSelf());  // a missing first group counts as inactive
  EXPECT_TRUE(leaderOut(second));
}

// ---- the bear and death bodies ----

TEST(BearTest, DiesOnTheThirdHitIntoOneDeathBody) {
  World world;
  // A template serves as the prefab; its copies carry the name with (Clone) added, which is what
  // the count below looks for.
  GameObject& bodyTemplate = world.createTemplate("BearBody");
  bodyTemplate.addComponent<DeadBodyDestroy>();
  GameObject& bear = world.createObject("Bear");
  bear.transform().setPosition({3, 0, 4});
  bear.transform().setEulerAngles({0, 90, 0});
  auto* health = bear.addComponent<DetectBearDamage>();
  // With 10 per hit the health runs 30, 20, 10, 0, so the third hit kills.
  health->totalHealth = 30;
  health->damage = 10;
  health->deathBodyPrefab = Ref<GameObject>(bodyTemplate);
  GameObject& melee = world.createObject("Melee(Clone)");
  melee.setTag("Melee");
  auto* hit = melee.addComponent<SphereCollider>();
  GameObject& other = world.createObject("Rock");
  auto* rock = other.addComponent<SphereCollider>();
  world.step();

  health->OnTriggerEnter(*rock);  // not a hit box
  health->OnTriggerEnter(*hit);
  health->OnTriggerEnter(*hit);
  EXPECT_FLOAT_EQ(health->totalHealth, 10);
  world.step();
  EXPECT_TRUE(world.find("Bear"));
  health->OnTriggerEnter(*hit);
  // The bear still exists until the world steps, so a fourth hit can reach it at zero health. It
  // must not make a second body.
  health->OnTriggerEnter(*hit);  // lands in the step of death
  // Taken before the step, because the plain reference to the bear can't be used once the object
  // is destroyed, while a Ref then tests false.
  Ref<GameObject> bearRef(bear);
  world.step();
  EXPECT_FALSE(bearRef);
  std::vector<GameObject*> bodies;
  // All objects are scanned because a search by name would not reveal a duplicate.
  for (GameObject* o : world.allObjects())
    if (o->name() == "BearBody(Clone)") bodies.push_back(o);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NEAR(math::distance(bodies[0]->transform().position(), Vec3(3, 0, 4)), 0, 1e-5f);
  EXPECT_NEAR(bodies[0]->transform().eulerAngles().y, 90, 1e-3f);

  Ref<GameObject> body(bodies[0]);
  // The body lasts 4 s: it is still there at 3.9 and gone by 4.1. Hiding it in between shows that
  // the countdown doesn't depend on the object being active.
  world.runSeconds(3.9f);
  EXPECT_TRUE(body);
  body->setActive(false);  // hidden meanwhile: it goes all the same
  world.runSeconds(0.2f);
  EXPECT_FALSE(body);
}

}  // namespace
