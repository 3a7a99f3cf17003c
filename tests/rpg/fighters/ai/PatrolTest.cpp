// The role-playing walkers: an idle enemy's wander (its times, reach and headings, and how a
// chase interrupts it), and the characters' random and waypoint walks (order, pauses,
// arrival, bad step indices), and the walk states read from scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/fighters/FighterTypes.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/ai/FlyingEnemy.h"
#include "rpg/fighters/ai/NpcPatrolling.h"
#include "rpg/fighters/ai/PatrollingAi.h"
#include "rpg/fighters/ai/PatrollingNPCWaypoint.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace {

// Must equal the time one world.step() advances: watch() divides by it to get a number of steps,
// and the tests add it up once per step to measure how long a state lasted.
constexpr float kFrame = 1.0f / 60;

// Leaves y out, so a character settling on the ground after its creation does not count as having
// walked.
float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Walkers : ::testing::Test {
  World world;
  void SetUp() override { world.createObject("Ground").addComponent<GroundCollider>(); }
  GameObject& body(const std::string& name, Vec3 at = {0, 0, 0}) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    return o;
  }
  std::vector<Ref<GameObject>> points(const std::vector<Vec3>& at, GameObject* parent = nullptr) {
    std::vector<Ref<GameObject>> out;
    for (Vec3 p : at) {
      GameObject& w = world.createObject("WayPoint");
      if (parent) w.transform().setParent(&parent->transform());
      w.transform().setPosition(p);
      out.emplace_back(w);
    }
    return out;
  }
  // Runs frame by frame, calling `each` after every frame, for `seconds`.
  template <class F>
  void watch(float seconds, F&& each) {
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      world.step();
      each();
    }
  }
};

TEST_F(Walkers, IdleEnemyStandsThenWalksOneHeadingAtSpeedForMoveDuration) {
  GameObject& e = body("Wolf");
  e.addComponent<rpg::Status>();
  e.addComponent<rpg::AIset>();
  auto* walk = e.addComponent<rpg::PatrollingAi>();
  struct Leg {
    int state;
    float seconds;
    Vec3 from, to;
  };
  // Seeded with the state before the first frame, so that legs.back() is valid from the start and
  // the first stand is measured from time zero.
  std::vector<Leg> legs{{walk->state, 0, e.transform().position(), e.transform().position()}};
  watch(16, [&] {
    // The frame in which the state changes is counted in the new leg, and its end position becomes
    // that leg's start. This shifts each boundary by about a frame, hence the tolerances of two
    // frames below. The empty `to` is filled two lines further on.
    if (walk->state != legs.back().state) legs.push_back({walk->state, 0, e.transform().position(), {}});
    legs.back().seconds += kFrame;
    legs.back().to = e.transform().position();
  });
  // Standing 2 s and walking 3 s makes a cycle of 5 s, so 16 s holds three cycles and the start of
  // a fourth stand: about seven legs. Five is the least that still leaves two stands and two walks
  // after the last is dropped.
  ASSERT_GE(legs.size(), 5u);
  legs.pop_back();  // the leg cut off by the end of the run
  for (std::size_t i = 0; i < legs.size(); ++i) {
    SCOPED_TRACE(i);
    const Leg& leg = legs[i];
    EXPECT_EQ(leg.state, i % 2 == 0 ? rpg::PatrollingAi::kStanding : rpg::PatrollingAi::kWalking);
    if (leg.state == rpg::PatrollingAi::kStanding) {
      EXPECT_NEAR(leg.seconds, 2, 2 * kFrame);
      EXPECT_LT(across(leg.from, leg.to), 0.01f);
    } else {
      EXPECT_NEAR(leg.seconds, 3, 2 * kFrame);
      // The straight distance between the ends is 4 x 3 = 12 units, which is reached only if the
      // heading stays the same throughout the walk. The tolerance is two frames of travel, 4 x 2 /
      // 60, or about 0.13.
      EXPECT_NEAR(across(leg.from, leg.to), 4 * 3, 4 * 2 * kFrame) << "reach of one walk: speed x moveDuration";
    }
  }
}

TEST_F(Walkers, WanderAnimatesInTheAIsAnimationMode) {
  for (bool mecanim : {true, false}) {
    SCOPED_TRACE(mecanim ? "state machine" : "clips");
    GameObject& e = body("Wolf");
    e.addComponent<rpg::Status>();
    auto* clips = e.addComponent<Animation>();
    clips->addClip("Prowl", 1, WrapMode::Loop);
    clips->addClip("Sit", 1, WrapMode::Loop);
    auto* machine = e.addComponent<Animator>();
    auto* ai = e.addComponent<rpg::AIset>();
    ai->useMecanim = mecanim;
    ai->movingAnimation = "Prowl";
    ai->idleAnimation = "Sit";
    // Added after the AI's clip names and mode are set, because the walk clip is taken from the AI
    // when this component starts.
    e.addComponent<rpg::PatrollingAi>();
    // 2.2 s is just past the stand of 2 s. The 3 s that follow bring the total to 5.2 s, just past
    // the end of the walk at 5 s.
    world.runSeconds(2.2f);  // walking
    if (mecanim) {
      EXPECT_TRUE(machine->getBool("run"));
    } else {
      EXPECT_TRUE(clips->isPlaying("Prowl")) << "the AI's walk clip, copied when it starts";
    }
    world.runSeconds(3);  // standing again
    if (mecanim) {
      EXPECT_FALSE(machine->getBool("run"));
    } else {
      EXPECT_TRUE(clips->isPlaying("Sit"));
    }
    world.destroy(e);
    // Lets the destruction take effect before the next pass puts another Wolf into the same world.
    world.step();
  }
}

TEST_F(Walkers, RandomHeadingsAreWholeDegreesAboutTheVerticalOnly) {
  GameObject& e = body("Wolf");
  // The tilt is there to be kept: a turn that rebuilt the rotation from the heading alone would
  // reset x to 0.
  e.transform().setEulerAngles({10, 0, 0});
  e.addComponent<rpg::Status>();
  e.addComponent<rpg::AIset>();
  auto* walk = e.addComponent<rpg::PatrollingAi>();
  world.step();
  // The heading is random, so one draw could be a whole number by chance; twenty make that
  // unlikely.
  for (int i = 0; i < 20; ++i) {
    walk->RandomTurning();
    const Vec3 angles = e.transform().eulerAngles();
    EXPECT_NEAR(angles.x, 10, 0.01f);
    EXPECT_NEAR(angles.y, std::round(angles.y), 0.01f);
    EXPECT_LT(angles.y, 360);
  }
}

TEST_F(Walkers, WanderingEnemyStopsWhenItWakesAndChases) {
  GameObject& e = body("Wolf");
  e.addComponent<rpg::Status>();
  auto* ai = e.addComponent<rpg::AIset>();
  auto* walk = e.addComponent<rpg::PatrollingAi>();
  // Falls between 2 s and 5 s, in the middle of the first walk, so the chase has a wander to
  // interrupt.
  world.runSeconds(2.5f);
  ASSERT_EQ(walk->state, rpg::PatrollingAi::kWalking);
  GameObject& player = world.createObject("Player");
  player.setTag("Player");
  player.transform().setPosition(e.transform().position() + Vec3{0, 0, 10});
  world.runFrames(2);
  ASSERT_EQ(ai->followState, common::AIState::Moving);
  // Taken once the chase is under way, so that an equal value a second later shows that the
  // wander's timer did not run in between.
  const float waited = walk->wait;
  const float before = across(e.transform().position(), player.transform().position());
  world.runSeconds(1);
  EXPECT_FLOAT_EQ(walk->wait, waited) << "the wander is held where it was";
  EXPECT_EQ(walk->state, rpg::PatrollingAi::kWalking);
  // The distance shrinks from about 10 to about 6, the 4 units of one second's chase. A wander
  // still running would add movement along its random heading and spoil the figure.
  EXPECT_NEAR(before - across(e.transform().position(), player.transform().position()), 4, 0.2f)
      << "only the chase moves it, straight at the player";
}

TEST_F(Walkers, CharacterWithFewerThanTwoWaypointsWandersByHeadings) {
  struct Case {
    const char* name;
    int set;
  } cases[] = {{"none set", 0}, {"one set", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& npc = body("Villager");
    auto* walk = npc.addComponent<rpg::NpcPatrolling>();
    // Fills entry 1 and leaves entry 0 empty, so what counts is the number of entries set and not
    // the length of the list.
    if (c.set) walk->waypoints[1] = points({{5, 0, 5}})[0];
    world.runSeconds(2.2f);
    EXPECT_EQ(walk->state, rpg::NpcPatrolling::kWandering);
    EXPECT_FALSE(walk->headToPoint);
    world.runSeconds(3);
    EXPECT_EQ(walk->state, rpg::NpcPatrolling::kStanding);
    world.destroy(npc);
    world.step();
  }
}

TEST_F(Walkers, CharacterWalksToARandomWaypointUntilWithinArrivalDistance) {
  GameObject& npc = body("Villager");
  auto* walk = npc.addComponent<rpg::NpcPatrolling>();
  // The points are children of the walker here, so they can be reached only if they are detached
  // first; the last check of this test looks at that.
  walk->waypoints = points({{6, 0, 0}, {0, 0, 6}, {-6, 0, 0}}, &npc);
  walk->waypoints.push_back({});  // an empty entry is skipped
  int arrivals = 0;
  std::vector<int> visits(3, 0);
  int last = walk->state;
  watch(40, [&] {
    // An arrival is the change from walking to standing between two frames. headToPoint still
    // names the point just reached, so it can be compared with the position.
    if (last == rpg::NpcPatrolling::kToWaypoint && walk->state == rpg::NpcPatrolling::kStanding) {
      ++arrivals;
      EXPECT_LE(across(npc.transform().position(), walk->headToPoint->transform().position()), 0.2f + 1e-4f);
      // The comparison adds 1 for the waypoint reached and 0 for the others.
      for (std::size_t i = 0; i < 3; ++i) visits[i] += walk->headToPoint == walk->waypoints[i];
    }
    last = walk->state;
  });
  EXPECT_EQ(walk->waypoints.size(), 3u);
  EXPECT_GE(arrivals, 5);
  EXPECT_NE(visits[0] + visits[1] + visits[2], visits[0]) << "not always the same waypoint";
  EXPECT_TRUE(world.console().contains("Villager: 1 empty waypoint(s) skipped"));
  for (const Ref<GameObject>& w : walk->waypoints) EXPECT_EQ(w->transform().parent(), nullptr) << "detached";
}

TEST_F(Walkers, WaypointWalkInListOrderPausesThreeSecondsFirstThenWithinIdleRange) {
  GameObject& npc = body("Guard");
  auto* walk = npc.addComponent<rpg::PatrollingNPCWaypoint>();
  walk->randomWaypoints = false;
  walk->waypoints = points({{5, 0, 0}, {5, 0, 5}, {0, 0, 5}});
  std::vector<int> order;
  // The last element is the pause in progress. It starts at zero for the first stand, and each
  // departure appends a new one.
  std::vector<float> pauses{0};
  int last = walk->state;
  watch(40, [&] {
    if (walk->state == rpg::PatrollingNPCWaypoint::kStanding) pauses.back() += kFrame;
    if (last == rpg::PatrollingNPCWaypoint::kStanding && walk->state == rpg::PatrollingNPCWaypoint::kToWaypoint) {
      for (int i = 0; i < 3; ++i)
        if (walk->headToPoint == walk->waypoints[static_cast<std::size_t>(i)]) order.push_back(i);
      pauses.push_back(0);
    }
    last = walk->state;
  });
  ASSERT_GE(order.size(), 5u);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i % 3)) << "visit " << i;
  EXPECT_NEAR(pauses[0], 3, 2 * kFrame);
  // Starts after the first pause, which has its own length, and leaves out the last element, which
  // the end of the run may have cut short.
  for (std::size_t i = 1; i + 1 < pauses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(pauses[i], 1.5f - 2 * kFrame);
    EXPECT_LE(pauses[i], 2.5f + 2 * kFrame);
  }
}

TEST_F(Walkers, StoredStepOutOfRangeStartsAgainAtTheFirstWaypoint) {
  // One below the first index, one just past the last of three, and one far beyond.
  for (int step : {-1, 3, 99}) {
    SCOPED_TRACE(step);
    GameObject& npc = body("Guard");
    auto* walk = npc.addComponent<rpg::PatrollingNPCWaypoint>();
    walk->randomWaypoints = false;
    walk->waypoints = points({{5, 0, 0}, {5, 0, 5}, {0, 0, 5}});
    walk->step = step;
    // Just past the first pause of 3 s, so the walker has chosen its first point but has not gone
    // on to a second.
    world.runSeconds(3.1f);
    EXPECT_EQ(walk->headToPoint, walk->waypoints[0]);
    // The step moves on as soon as a point is chosen: heading for waypoint 0 leaves 1 stored for
    // the next departure.
    EXPECT_EQ(walk->step, 1);
    EXPECT_TRUE(world.console().contains("Guard: waypoint step " + std::to_string(step) +
                                         " is out of range (3 waypoints); starting again at 0"));
    world.destroy(npc);
    world.step();
  }
}

TEST_F(Walkers, FrozenCharactersStandStill) {
  GameObject& a = body("Villager", {0, 0, 0});
  a.addComponent<rpg::NpcPatrolling>()->freeze = true;
  GameObject& b = body("Guard", {20, 0, 0});
  b.addComponent<rpg::PatrollingNPCWaypoint>()->freeze = true;
  // Well beyond the first pause of either walker, 2 s and 3 s, so both would have left their
  // places if they were not frozen.
  world.runSeconds(10);
  EXPECT_LT(across(a.transform().position(), {0, 0, 0}), 1e-3f);
  EXPECT_LT(across(b.transform().position(), {20, 0, 0}), 1e-3f);
  // The timer itself must stand still, not just the body; otherwise the character would set off at
  // once when released.
  EXPECT_FLOAT_EQ(a.getComponent<rpg::NpcPatrolling>()->wait, 0);
}

}  // namespace

namespace {

// The walk and flight states are read from scenes as numbers: a number outside the states
// is one console line, and the walker keeps its first state.
TEST(WalkStatesFromScenes, ANumberOutsideTheStatesIsReportedAndKeepsTheFirst) {
  struct Case {
    const char* type;
    const char* field;
    int value;
    int count;
    int (*read)(World&);
  };
  const Case cases[] = {
      {"NpcPatrolling", "state", 3, 3,
       [](World& w) { return static_cast<int>(w.findObjectOfType<rpg::NpcPatrolling>()->state); }},
      {"PatrollingNPCWaypoint", "state", -1, 3,
       [](World& w) { return static_cast<int>(w.findObjectOfType<rpg::PatrollingNPCWaypoint>()->state); }},
      {"PatrollingAi", "state", 2, 2,
       [](World& w) { return static_cast<int>(w.findObjectOfType<rpg::PatrollingAi>()->state); }},
      {"FlyingEnemy", "flying", 9, 3,
       [](World& w) { return static_cast<int>(w.findObjectOfType<rpg::FlyingEnemy>()->flying); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    World w;
    TypeRegistry types(w.console());
    rpg::registerFighterTypes(types);
    auto& scenes = w.system<SceneManager>();
    scenes.addSceneText("S", std::string(R"({"objects": [{"name": "A", "components": [{"type": ")") + c.type +
                                 R"(", "fields": {")" + c.field + R"(": )" + std::to_string(c.value) + "}}]}]}");
    scenes.loadSceneNow("S", false);
    const std::string line = std::string("field \"") + c.field + "\": " + std::to_string(c.value) +
                             " is out of range (0 to " + std::to_string(c.count - 1) + "); it keeps 0";
    EXPECT_EQ(w.console().countContaining(line), 1);
    EXPECT_EQ(c.read(w), 0);
  }
}

}  // namespace
