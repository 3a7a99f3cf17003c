// The story AI's own differences: the big enemy's two attack kinds and its chain reach, the
// civilian who punches without hurting, the cat's follow switch, attack mode and idles,
// and the walkers on their waypoint loops.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "story/player/ai/AIfriendC.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/ai/AIsetC_ForBigEnemy.h"
#include "story/player/ai/chasing.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using namespace story;
using common::AIState;
using common::AIStatef;

namespace {

struct Arena : ::testing::Test {
  World world;
  void SetUp() override { world.createObject("Ground").addComponent<GroundCollider>(); }
  GameObject& body(const std::string& name, const std::string& tag, Vec3 at) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    o.addComponent<StatusC>();
    return o;
  }
  Ref<GameObject> carrier(const std::string& name) {
    GameObject& t = world.createTemplate(name);
    t.addComponent<BulletStatusC>();
    return Ref<GameObject>(t);
  }
  int made(const std::string& name) const {
    int n = 0;
    for (GameObject* o : world.allObjects()) n += o->name() == name + "(Clone)" && !o->destroying();
    return n;
  }
};

// The two distances sit on either side of the limit: 4.0 still gives a punch, 4.1 already a
// bullet. With approachDistance at 5 both are inside the approach, so the runs differ in the kind
// of attack and not in whether the enemy must first walk closer.
TEST_F(Arena, BigEnemyHitsInMeleeUpToFourUnitsAndShootsBeyond) {
  for (float away : {4.0f, 4.1f}) {
    SCOPED_TRACE(away);
    auto* ai = body("Big", "", {0, 0, 0}).addComponent<AIsetC_ForBigEnemy>();
    ai->approachDistance = 5;
    ai->MeleePrefab = carrier("Punch");
    ai->bulletPrefab = carrier("Bullet");
    GameObject& player = body("Player", "Player", {away, 0, 0});
    // Two frames let the components start and the enemy find its target; the 0.35 s after them
    // leave time for the attack to make its carrier, but not for a second one.
    world.runFrames(2);
    world.runSeconds(0.35f);
    EXPECT_EQ(made("Punch"), away <= 4 ? 1 : 0);
    EXPECT_EQ(made("Bullet"), away <= 4 ? 0 : 1);
    // Everything but the ground goes, the carriers included, because the next pass builds bodies
    // and templates with the same names. The step that follows lets the removal take effect before
    // they are made again.
    for (GameObject* o : world.allObjects())
      if (o->name() != "Ground") world.destroy(*o);
    world.step();
    (void)player;
  }
}

// An approachDistance of 3 covers both 1.5 and 2.5, so the first attack starts at either distance.
// What follows it differs: at 1.5 the enemy carries on from where it stands, at 2.5 it goes back
// to Moving first.
TEST_F(Arena, BigEnemyChainsOnlyWithinTwoUnitsWhateverItsReach) {
  for (float away : {1.5f, 2.5f}) {
    SCOPED_TRACE(away);
    auto* ai = body("Big", "", {0, 0, 0}).addComponent<AIsetC_ForBigEnemy>();
    ai->approachDistance = 3;
    ai->MeleePrefab = carrier("Punch");
    GameObject& player = body("Player", "Player", {away, 0, 0});
    world.runFrames(2);
    // An assertion and not an expectation, since the frames below say nothing about chaining if no
    // first attack is under way.
    ASSERT_TRUE(ai->attacking);
    bool walkedIn = false;
    // Moving may last only a few frames, so the state is sampled after every step and remembered;
    // a single look after the 60 frames could miss it.
    for (int frame = 0; frame < 60; ++frame) {
      world.step();
      walkedIn = walkedIn || ai->followState == AIState::Moving;
    }
    EXPECT_EQ(walkedIn, away > 2) << "past 2 units the next attack comes by walking in";
    EXPECT_EQ(made("Punch"), 1);
    for (GameObject* o : world.allObjects())
      if (o->name() != "Ground") world.destroy(*o);
    world.step();
    (void)player;
  }
}

// The civilian has a punch prefab and a player 1.5 units away, and it does attack. So the count of
// 0 comes from how the AI treats a "civil" body and not from a missing prefab or target.
TEST_F(Arena, CivilKeepsItsTagAndPunchesWithoutACarrier) {
  GameObject& civil = body("MaleCiv", "civil", {0, 0, 0});
  auto* ai = civil.addComponent<AIsetC>();
  ai->bulletPrefab = carrier("Punch");
  body("Player", "Player", {1.5f, 0, 0});
  world.runFrames(2);
  EXPECT_EQ(civil.tag(), "civil");
  ASSERT_TRUE(ai->attacking);
  world.runSeconds(1);
  EXPECT_EQ(made("Punch"), 0);
  // The counterpart of the kept tag: a body whose tag is empty is made an "Enemy" by the same
  // component after one step.
  auto* gang = body("Gangster", "", {0, 0, 5}).addComponent<AIsetC>();
  world.step();
  EXPECT_EQ(gang->gameObject().tag(), "Enemy");
}

// The cat stands 31 units from its master. The state becomes FollowMaster but the position must
// not change, so a caller cannot take that state as proof that the cat is walking.
TEST_F(Arena, CatWithFollowingOffStaysWhereItIs) {
  GameObject& master = body("Player", "Player", {0, 0, 0});
  auto* cat = body("Cat", "", {31, 0, 0}).addComponent<AIfriendC>();
  cat->master = Ref<GameObject>(master);
  cat->AllowFollowing = false;
  world.runFrames(30);
  EXPECT_NEAR(cat->transform().position().x, 31, 1e-3f);
  EXPECT_EQ(cat->followState, AIStatef::FollowMaster) << "the state holds";
}

// The foe is 2 units from the cat and the claw prefab is set, so the attack mode left at its
// default is the only thing holding the cat back. It pauses, makes no claw in 3 s and is not left
// frozen.
TEST_F(Arena, CatWithoutAttackModeStandsByTheEnemy) {
  GameObject& master = body("Player", "Player", {0, 0, 0});
  auto* cat = body("Cat", "", {1, 0, 0}).addComponent<AIfriendC>();
  cat->master = Ref<GameObject>(master);
  cat->attackPrefab = carrier("Claw");
  body("Foe", "Enemy", {3, 0, 0});
  world.runFrames(3);
  EXPECT_EQ(cat->followState, AIStatef::Pausing);
  world.runSeconds(3);
  EXPECT_EQ(made("Claw"), 0);
  EXPECT_FALSE(cat->freeze);
}

// Draws 0 to 4 cover the whole table. Since both 3 and 4 give Rand4, five equally likely draws
// would show it two times in five and the others once in five.
TEST(CatIdles, DrawsMapToTheFourIdlesWithTheFourthTwice) {
  const std::map<int, std::string> expected = {{0, "Rand1"}, {1, "Rand2"}, {2, "Rand3"}, {3, "Rand4"}, {4, "Rand4"}};
  for (const auto& [draw, name] : expected) EXPECT_EQ(AIfriendC::idleFor(draw), name) << draw;
}

TEST_F(Arena, CatIdlesWhileStillAndClearsThemWhenItWalks) {
  GameObject& master = body("Player", "Player", {0, 0, 0});
  GameObject& catObject = body("Cat", "", {1, 0, 0});
  auto* animator = catObject.addComponent<Animator>();
  // The animator gets its parameters before the cat is added, so the flags the cat sets exist when
  // it starts.
  for (const char* name : {"run", "hurt", "Rand1", "Rand2", "Rand3", "Rand4"}) {
    AnimatorParameter p;
    p.name = name;
    animator->parameters.push_back(p);
  }
  auto* cat = catObject.addComponent<AIfriendC>();
  cat->master = Ref<GameObject>(master);
  cat->useMecanim = true;
  cat->isCat = true;
  // Adds up the four idle flags, so 1 means exactly one idle is on and 2 would mean that an old
  // one was left standing.
  auto shown = [&] {
    int n = 0;
    for (const char* name : {"Rand1", "Rand2", "Rand3", "Rand4"}) n += animator->getBool(name);
    return n;
  };
  world.runFrames(2);
  EXPECT_EQ(cat->followState, AIStatef::Idle);
  EXPECT_TRUE(cat->IdleMode);
  EXPECT_EQ(shown(), 1);
  // 3.1 s is just past the next draw. The count must still be 1, so the old flag is cleared when
  // the new one is set; which idle it is cannot be tested here, as the same one may be drawn
  // again.
  world.runSeconds(3.1f);
  EXPECT_EQ(shown(), 1) << "a new draw every 3 s";
  // The master is now 9 units from the cat, enough to end the idle. All four flags go off as "run"
  // comes on, so an idle cannot show through the walk.
  master.transform().setPosition({10, 0, 0});
  world.runFrames(2);
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(cat->IdleMode);
  EXPECT_TRUE(animator->getBool("run"));
}

// Walkers on a mesh of a 40 x 40 yard.
struct Walkers : ::testing::Test {
  World world;
  void SetUp() override {
    // lastpoint is static: all walkers share it and it outlives the World of a test. Without the
    // reset a test would begin with the place left by the one before it.
    chasing::lastpoint = 0;
    world.createObject("Ground").addComponent<GroundCollider>();
    world.createObject("Surface").addComponent<NavMeshSurface>()->size = {40, 10, 40};
    GameObject& holder = world.createObject("HUD");
    player = &world.createObject("Player");
    holder.addComponent<dogsactive>()->germanshepherds = Ref<GameObject>(*player);
  }
  // Waypoints become children in the order they are made, and that order is the route. They stand
  // 10 units apart on z = 10: a loop of three has them at x = -10, 0 and 10. Their colliders are
  // triggers, so a walker can enter them without being stopped.
  GameObject& loop(const std::string& name, int points) {
    GameObject& parent = world.createObject(name);
    for (int i = 0; i < points; ++i) {
      GameObject& p = world.createObject(name + std::to_string(i));
      p.setTag(chasing::kWayPointTag);
      p.transform().setParent(&parent.transform());
      p.transform().setPosition({-10.0f + 10.0f * static_cast<float>(i), 0, 10});
      p.addComponent<BoxCollider>()->setTrigger(true);
    }
    return parent;
  }
  // The animator sits on a child model, as mainmodal expects, and not on the walker. The caller
  // may still change fields after this returns, as long as it does so before its first step.
  chasing& walker(GameObject& points, Vec3 at = {-15, 0, -10}) {
    GameObject& o = world.createObject("Walker");
    o.transform().setPosition(at);
    o.addComponent<NavMeshAgent>()->stoppingDistance = 1;
    GameObject& model = world.createObject("Model");
    auto* animator = model.addComponent<Animator>();
    AnimatorParameter walk;
    walk.name = "walk";
    animator->parameters.push_back(walk);
    model.transform().setParent(&o.transform());
    auto* c = o.addComponent<chasing>();
    c->waypoint = Ref<GameObject>(points);
    c->modee = chasing::mode::waypoint;
    c->script = chasing::other_script::normal;
    c->mainmodal = Ref<GameObject>(model);
    c->use_mechanim = true;
    return *c;
  }
  GameObject* player = nullptr;
};

TEST_F(Walkers, WaypointsLoopInChildOrder) {
  GameObject& points = loop("Loop", 3);
  chasing& c = walker(points);
  world.step();
  EXPECT_EQ(c.lastwaypoint, 2);
  std::vector<std::string> targets;
  // The first waypoint's collider is used for all four entries. The target still moves on each
  // time, so the next waypoint comes from the walker's own count and not from which one it
  // touched.
  Collider& zone = *points.transform().child(0)->gameObject().getComponent<Collider>();
  for (int i = 0; i < 4; ++i) {
    c.OnTriggerEnter(zone);
    targets.push_back(c.currentTarget->name());
  }
  EXPECT_EQ(targets, (std::vector<std::string>{"Loop1", "Loop2", "Loop0", "Loop1"}));
}

// The single waypoint at (-10, 0, 10) is about 20.6 units from the start at (-15, 0, -10), so the
// path is long at first. After 12 s the agent has come within its stoppingDistance of 1.
TEST_F(Walkers, WalksWhileThePathIsLongAndIdlesAtTheWaypoint) {
  GameObject& points = loop("Loop", 1);
  chasing& c = walker(points);
  Animator& model = *c.mainmodal->getComponent<Animator>();
  world.runFrames(3);
  EXPECT_TRUE(model.getBool("walk"));
  world.runSeconds(12);
  EXPECT_FALSE(model.getBool("walk")) << "within the stopping distance of its only waypoint";
}

// The loop has indexes 0 and 1. From 0 the walker resumes at 1; from 1 the next would be 2, so it
// wraps to 0. A place of 5, which a walker on a longer loop could leave, and a negative one also
// give 0 and never an index outside this loop.
TEST_F(Walkers, SharedPlaceIsWrappedAgainstEachWalkersOwnLoop) {
  GameObject& shortLoop = loop("Short", 2);
  chasing& c = walker(shortLoop);
  world.step();
  struct Case {
    int lastpoint;
    int resumes;
  } cases[] = {{0, 1}, {1, 0}, {5, 0}, {-3, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lastpoint);
    chasing::lastpoint = k.lastpoint;
    c.again_to_waypoint_normal();
    EXPECT_EQ(c.waypointNum, k.resumes);
    ASSERT_TRUE(c.currentTarget);
  }
}

// The fighter's state is set by hand to stand for a chase. When it turns to Moving, the walker
// saves its index 2 in lastpoint, drops its target and switches the agent off; when it turns Idle,
// the target is Loop0 and the agent is on again.
TEST_F(Walkers, RpgWalkerStandsDownWhileItsFighterChasesAndRestartsAtTheFirstWaypoint) {
  GameObject& points = loop("Loop", 3);
  chasing& c = walker(points);
  c.script = chasing::other_script::RPG;
  c.waypointNum = 2;
  auto* ai = c.gameObject().addComponent<AIsetC>();
  world.step();
  ai->followState = AIState::Moving;
  world.step();
  EXPECT_EQ(chasing::lastpoint, 2);
  EXPECT_FALSE(c.currentTarget);
  EXPECT_FALSE(c.getComponent<NavMeshAgent>()->enabled());
  ai->followState = AIState::Idle;
  world.step();
  ASSERT_TRUE(c.currentTarget);
  EXPECT_EQ(c.currentTarget->name(), "Loop0");
  EXPECT_TRUE(c.getComponent<NavMeshAgent>()->enabled());
}

// No waypoint parent is assigned, and the first step must report that exactly once and carry on.
TEST_F(Walkers, MissingWaypointsAreReported) {
  GameObject& o = world.createObject("Lost");
  o.addComponent<chasing>();
  world.step();
  EXPECT_EQ(world.console().countContaining("Please assign a waypoint"), 1);
}

}  // namespace

namespace {

// The gang member's search: the nearest "Player" or "Ally" collider within reach, by the
// distance to its object; other tags, hidden objects and what lies beyond reach are passed
// over, and with nothing found the target stays.
TEST(StoryEnemySearch, TakesTheNearestPlayerOrAllyInReach) {
  World world;
  world.createObject("Ground").addComponent<GroundCollider>();
  auto fighter = [&](const char* name, const char* tag, Vec3 at) -> GameObject& {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    o.addComponent<StatusC>();
    return o;
  };
  GameObject& enemy = fighter("Gangster", "Enemy", {0, 0, 0});
  auto* ai = enemy.addComponent<AIsetC>();
  GameObject& far = fighter("Far", "Player", {12, 0, 0});
  GameObject& ally = fighter("Friend", "Ally", {0, 0, -7});
  fighter("Other gangster", "Enemy", {2, 0, 0});
  fighter("Hidden", "Player", {0, 0, 3}).setActive(false);
  fighter("Beyond", "Player", {40, 0, 0});
  world.step();
  EXPECT_EQ(ai->followTarget.get(), &ally);
  ally.setActive(false);
  world.step();
  EXPECT_EQ(ai->followTarget.get(), &far) << "the next nearest";
  far.transform().setPosition({60, 0, 0});
  world.step();
  EXPECT_EQ(ai->followTarget.get(), &far) << "nothing in reach: the target stays";
}

}  // namespace
