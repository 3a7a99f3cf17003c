// Navigation agents on a mesh built from the static colliders of a small yard: a floor and a
// wall across the middle with a gap at one end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"

using namespace engine;

namespace {

// The wall runs along x = 0 from z = -10 to z = 6; the gap is at z from 6 to 10.
NavMeshSurface& buildYard(World& world) {
  world.createObject("Ground").addComponent<GroundCollider>();
  GameObject& wall = world.createObject("Wall");
  wall.transform().setPosition({0, 1.5f, -2});
  wall.addComponent<BoxCollider>()->setSize({1, 3, 16});
  auto* surface = world.createObject("Surface").addComponent<NavMeshSurface>();
  surface->size = {20, 10, 20};
  world.step();
  return *surface;
}

NavMeshAgent& addAgent(World& world, const std::string& name, Vec3 at) {
  GameObject& o = world.createObject(name);
  o.transform().setPosition(at);
  return *o.addComponent<NavMeshAgent>();
}

struct Yard : ::testing::Test {
  World world;

  void SetUp() override { surface = &buildYard(world); }

  NavMeshAgent& agent(const std::string& name, Vec3 at) { return addAgent(world, name, at); }
  void seconds(float s) { world.runSeconds(s); }

  NavMeshSurface* surface = nullptr;
};

TEST_F(Yard, PathGoesRoundTheWallThroughTheGap) {
  ASSERT_TRUE(world.system<Navigation>().hasMesh());
  const std::vector<Vec3> path = world.system<Navigation>().path({-5, 0, -5}, {5, 0, -5});
  // A straight way would have two points, the start and the goal; going round the wall needs at
  // least one corner between them.
  ASSERT_GE(path.size(), 3u);
  bool throughGap = false;
  // One corner beyond the wall's end at z = 6 and within 2 units of its line is enough to show
  // that the path uses the gap.
  for (const Vec3& corner : path) throughGap = throughGap || (corner.z > 6 && std::abs(corner.x) < 2);
  EXPECT_TRUE(throughGap);
}

TEST_F(Yard, AgentWalksRoundTheWallToItsDestination) {
  NavMeshAgent& walker = agent("Walker", {-5, 0, -5});
  walker.speed = 5;
  ASSERT_TRUE(walker.setDestination({5, 0, -5}));
  EXPECT_TRUE(walker.pathPending()) << "planned at the next navigation update";
  world.step();
  EXPECT_FALSE(walker.pathPending());
  // Round the wall the path is far longer than the 10 units straight across.
  EXPECT_GT(walker.remainingDistance(), 25.0f);
  float maxZ = -100;
  // Twelve seconds at 60 frames each. At 5 units a second that is time for 60 units, about twice
  // the way round the wall, so the agent has arrived well before the end.
  for (int i = 0; i < 60 * 12; ++i) {
    world.step();
    // The highest z is kept while walking, because start and goal are both at z = -5 and the end
    // position would not show the detour.
    maxZ = std::max(maxZ, walker.transform().position().z);
  }
  EXPECT_GT(maxZ, 6.0f) << "went through the gap";
  const Vec3 at = walker.transform().position();
  EXPECT_NEAR(at.x, 5, 0.2f);
  EXPECT_NEAR(at.z, -5, 0.2f);
  EXPECT_LT(walker.remainingDistance(), 0.2f);
}

TEST_F(Yard, AgentStopsAtItsStoppingDistanceAndWalksOnWhenTheGoalMoves) {
  NavMeshAgent& walker = agent("Walker", {-8, 0, 8});
  walker.speed = 4;
  walker.stoppingDistance = 3;
  // The goal is 10 units away in a straight line, since z = 8 runs through the gap. Stopping 3
  // short of x = 2 leaves the agent at x = -1, after 7 units or a little under two seconds.
  walker.setDestination({2, 0, 8});
  seconds(5);
  const Vec3 stopped = walker.transform().position();
  EXPECT_NEAR(walker.remainingDistance(), 3, 0.3f);
  EXPECT_NEAR(stopped.x, -1, 0.4f);
  seconds(1);
  EXPECT_NEAR(math::distance(walker.transform().position(), stopped), 0, 0.01f) << "stands";
  // No other call is needed to set a standing agent going again. The new goal at x = 6 less the
  // distance of 3 gives x = 3.
  walker.setDestination({6, 0, 8});
  seconds(3);
  EXPECT_NEAR(walker.remainingDistance(), 3, 0.3f);
  EXPECT_NEAR(walker.transform().position().x, 3, 0.4f);
}

TEST_F(Yard, RemainingDistanceShrinksAsTheAgentWalks) {
  NavMeshAgent& walker = agent("Walker", {-8, 0, 8});
  EXPECT_EQ(walker.remainingDistance(), 0) << "no destination";
  walker.speed = 2;
  walker.setDestination({-8, 0, -8});
  world.step();
  const float first = walker.remainingDistance();
  EXPECT_NEAR(first, 16, 0.5f);
  seconds(2);
  // Two seconds at speed 2 take 4 units off the 16; the wide tolerance leaves room for getting up
  // to speed.
  EXPECT_NEAR(walker.remainingDistance(), first - 4, 0.8f);
}

TEST_F(Yard, DisabledAgentStandsAndWalksOnWhenEnabled) {
  NavMeshAgent& walker = agent("Walker", {-8, 0, 8});
  walker.speed = 4;
  walker.setDestination({-8, 0, -8});
  seconds(1);
  walker.setEnabled(false);
  const Vec3 held = walker.transform().position();
  // Disabling takes the agent off the mesh but keeps its destination, as it walks on below without
  // a new setDestination().
  EXPECT_FALSE(walker.isOnNavMesh());
  seconds(1);
  EXPECT_EQ(walker.transform().position(), held);
  walker.setEnabled(true);
  seconds(4);
  EXPECT_NEAR(walker.transform().position().z, -8, 0.3f);
}

TEST_F(Yard, TeleportedAgentWalksFromWhereItWasPut) {
  NavMeshAgent& walker = agent("Walker", {-8, 0, 8});
  walker.speed = 4;
  walker.setDestination({-8, 0, -8});
  seconds(0.5f);
  // This puts the agent on the other side of the wall from its goal, so the old path is no use and
  // a new one has to be found.
  walker.transform().setPosition({5, 0, -8});
  seconds(0.5f);
  // In half a second at speed 4 it can cover at most 2 units, so from x = 5 it must still be
  // beyond 2. A smaller x would mean it had been put back.
  EXPECT_GT(walker.transform().position().x, 2) << "not pulled back to where the crowd had it";
  // Straight through the wall the goal is 13 units away; more than 20 shows that the distance
  // belongs to the way round.
  EXPECT_GT(walker.remainingDistance(), 20.0f) << "round the wall again";
}

TEST_F(Yard, GoalOnTheSamePolygonMovesWithoutReplanning) {
  NavMeshAgent& walker = agent("Walker", {-8, 0, 8});
  walker.setDestination({-8, 0, -8});
  world.step();
  // The goal shifts by only 0.2 units after the path has been planned, and the check comes before
  // another frame could clear a pending state.
  walker.setDestination({-8.2f, 0, -8});
  EXPECT_FALSE(walker.pathPending());
}

TEST_F(Yard, DestinationOffTheMeshIsRefused) {
  NavMeshAgent& walker = agent("Walker", {-8, 0, 8});
  // The surface ends at 10 units from the origin, so there is no mesh near this point. The refusal
  // must also leave no destination behind.
  EXPECT_FALSE(walker.setDestination({50, 0, 50}));
  EXPECT_FALSE(walker.hasDestination());
}

TEST_F(Yard, BodiesAndTriggersAreNoFloorAndNoWall) {
  GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition({-5, 0.5f, -5});
  crate.addComponent<BoxCollider>()->setSize({3, 1, 3});
  crate.addComponent<Rigidbody>();
  GameObject& zone = world.createObject("Zone");
  zone.transform().setPosition({5, 1, -5});
  zone.addComponent<BoxCollider>()->setTrigger(true);
  ASSERT_TRUE(surface->Build());
  Vec3 onMesh{0, 0, 0};
  ASSERT_TRUE(world.system<Navigation>().nearestPoint({-5, 0, -5}, 0.1f, onMesh));
  EXPECT_NEAR(onMesh.y, 0, 0.3f);
  ASSERT_TRUE(world.system<Navigation>().nearestPoint({5, 0, -5}, 0.1f, onMesh));
  EXPECT_NEAR(onMesh.y, 0, 0.3f);
}

TEST_F(Yard, AgentsPastTheCrowdsRoomAreToldOnceEachWithACountWhenTheyLeave) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < Navigation::kMaxAgents + 2; ++i)
    agents.push_back(&agent("Walker" + std::to_string(i), {-9.5f + static_cast<float>(i % 20) * 0.45f, 0,
                                                            -9.5f + static_cast<float>(i / 20) * 0.18f}));
  seconds(0.2f);
  const std::string full = ": the navigation crowd is full; the agent stands";
  EXPECT_EQ(world.console().countContaining(full), 2);
  EXPECT_EQ(world.console().count("Walker2048" + full), 1);
  world.destroy(agents[2048]->gameObject());
  world.destroy(agents[2049]->gameObject());
  world.step();
  EXPECT_EQ(world.console().countContaining(full + " ("), 2);
  EXPECT_EQ(world.console().countContaining(" times in all)"), 2);
}

// Walkers on their way round the wall, and a crowd of bystanders that makes the crowd grow
// when they come: before the walk, or all at once in the middle of it. The yard's floor
// runs on far to the east, where the bystanders stand out of the walkers' reach.
struct GrowingCrowd {
  static constexpr int kWalkers = 6;
  static constexpr int kBystanders = 60;

  World world;
  std::vector<NavMeshAgent*> walkers;

  explicit GrowingCrowd(float bystandersAt) {
    NavMeshSurface& surface = buildYard(world);
    surface.size = {100, 10, 20};
    surface.center = {40, 0, 0};
    EXPECT_TRUE(surface.Build());
    for (int i = 0; i < kWalkers; ++i) {
      NavMeshAgent& w = addAgent(world, "Walker" + std::to_string(i), {-9 + static_cast<float>(i % 3) * 1.5f, 0,
                                                                      -8 + static_cast<float>(i / 3) * 1.5f});
      w.speed = 3 + static_cast<float>(i) * 0.25f;
      w.stoppingDistance = static_cast<float>(i % 2) * 0.5f;
      walkers.push_back(&w);
    }
    if (bystandersAt == 0) addBystanders();
    for (int i = 0; i < kWalkers; ++i) walkers[static_cast<std::size_t>(i)]->setDestination(destination(i));
    world.runSeconds(bystandersAt);
    if (bystandersAt > 0) addBystanders();
  }
  // East of the gap, each off the ways to the others and further from them than the agents
  // keep each other off; the furthest for the fastest.
  static Vec3 destination(int i) {
    static const Vec3 spots[kWalkers] = {{7, 0, -8}, {16, 0, 9}, {27, 0, -6}, {38, 0, 6}, {48, 0, -7}, {58, 0, -2}};
    return spots[i];
  }
  void addBystanders() {
    for (int i = 0; i < kBystanders; ++i)
      addAgent(world, "Bystander" + std::to_string(i),
               {75 + static_cast<float>(i % 10) * 1.5f, 0, -4 + static_cast<float>(i / 10) * 1.5f});
  }
};

TEST(NavigationCrowdTest, AgentsWalkOnUnchangedWhenTheCrowdGrowsUnderThem) {
  GrowingCrowd before(0);
  GrowingCrowd during(1.5f);
  before.world.runSeconds(1.5f);
  for (GrowingCrowd* run : {&before, &during}) {
    for (NavMeshAgent* w : run->walkers) {
      SCOPED_TRACE(w->gameObject().name());
      EXPECT_TRUE(w->isOnNavMesh());
      EXPECT_TRUE(w->hasDestination());
      EXPECT_GT(math::length(w->velocity()), 1.0f) << "walking when the bystanders come";
    }
  }
  // From the moment of the growth on (before any step of the grown crowd).
  for (int half = 0; half <= 12; ++half) {
    if (half > 0) {
      before.world.runSeconds(0.5f);
      during.world.runSeconds(0.5f);
    }
    for (int i = 0; i < GrowingCrowd::kWalkers; ++i) {
      SCOPED_TRACE("walker " + std::to_string(i) + " after " + std::to_string(half) + " half seconds");
      const NavMeshAgent& a = *before.walkers[static_cast<std::size_t>(i)];
      const NavMeshAgent& b = *during.walkers[static_cast<std::size_t>(i)];
      EXPECT_LT(math::distance(a.transform().position(), b.transform().position()), 0.01f);
      EXPECT_LT(math::distance(a.velocity(), b.velocity()), 0.01f);
      EXPECT_NEAR(a.remainingDistance(), b.remainingDistance(), 0.01f);
      EXPECT_EQ(a.pathPending(), b.pathPending());
    }
  }
  during.world.runSeconds(20);
  for (int i = 0; i < GrowingCrowd::kWalkers; ++i) {
    SCOPED_TRACE("walker " + std::to_string(i));
    const NavMeshAgent& w = *during.walkers[static_cast<std::size_t>(i)];
    EXPECT_LE(w.remainingDistance(), w.stoppingDistance + 0.1f) << "arrived";
    EXPECT_LT(math::distance(w.transform().position(), GrowingCrowd::destination(i)), w.stoppingDistance + 0.3f);
  }
  EXPECT_EQ(during.world.console().countContaining("crowd is full"), 0);
}

TEST(NavMeshSurfaceTest, BadMeshDataKeepsTheOldMeshWithAConsoleLine) {
  World world;
  auto* surface = world.createObject("Surface").addComponent<NavMeshSurface>();
  surface->size = {10, 4, 10};
  // Four corners of a flat square, split into two triangles that share the edge from vertex 0 to
  // vertex 2.
  surface->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  surface->triangles = {0, 1, 2, 0, 2, 3};
  world.step();
  ASSERT_TRUE(world.system<Navigation>().hasMesh());
  // There are four vertices, so 3 is the highest valid index and 9 points past the end.
  surface->triangles = {0, 1, 9};
  EXPECT_FALSE(surface->Build());
  EXPECT_EQ(world.console().countContaining("Surface: no navigation mesh: a triangle names a vertex"), 1);
  Vec3 onMesh{0, 0, 0};
  // The middle of the square still answers, so the failed build did not take away the mesh that
  // was in use.
  EXPECT_TRUE(world.system<Navigation>().nearestPoint({0, 0, 0}, 0.5f, onMesh));
}

TEST(NavMeshSurfaceTest, SceneFileNamesItsOwnMesh) {
  World world;
  TypeRegistry types(world.console());
  registerEngineTypes(types);
  // The vertices are relative to their object: with the floor at x = 100 they span 95 to 105, and
  // the walker at 97 stands on them. Were they read as world positions, the mesh would lie around
  // the origin and the walker would be off it.
  const char* scene = R"({"objects": [
    {"name": "Floor", "position": [100, 0, 0], "components": [{"type": "NavMeshSurface", "fields": {
      "size": [10, 4, 10], "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5], [5, 0, -5]],
      "triangles": [0, 1, 2, 0, 2, 3]}}]},
    {"name": "Walker", "position": [97, 0, 0], "components": [{"type": "NavMeshAgent", "fields": {
      "speed": 6, "stoppingDistance": 0.5}}]}]})";
  ASSERT_GT(loadSceneText(world, "Town", scene), 0);
  world.step();
  auto* walker = world.find("Walker")->getComponent<NavMeshAgent>();
  ASSERT_TRUE(walker->isOnNavMesh());
  EXPECT_EQ(walker->speed, 6);
  ASSERT_TRUE(walker->setDestination({103, 0, 0}));
  world.runSeconds(2);
  // From 97 to 103 less the stopping distance of 0.5 gives 102.5. That is 5.5 units, under a
  // second at speed 6, so two seconds are plenty.
  EXPECT_NEAR(walker->transform().position().x, 102.5f, 0.3f);
}

TEST(NavMeshSurfaceTest, ExtremeSettingsAreRefusedWithOneLineAndTheOldMeshStays) {
  constexpr float kHuge = 3e38f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(NavMeshSurface&)> spoil;
    const char* why;
  };
  const Case cases[] = {
      {"a tiny cell", [](NavMeshSurface& s) { s.cellSize = 1e-30f; }, "the cell sizes must lie between"},
      {"a tiny cell height", [](NavMeshSurface& s) { s.cellHeight = 1e-30f; }, "the cell sizes must lie between"},
      {"a huge cell", [&](NavMeshSurface& s) { s.cellSize = kHuge; }, "the cell sizes must lie between"},
      {"a cell that is no number", [&](NavMeshSurface& s) { s.cellSize = nan; }, "not a finite number"},
      {"an endless slope", [&](NavMeshSurface& s) { s.maxSlope = inf; }, "not a finite number"},
      {"a slope past upright", [](NavMeshSurface& s) { s.maxSlope = 1e9f; }, "slope 0 to 90"},
      {"a step below the floor", [](NavMeshSurface& s) { s.maxClimb = -1; }, "highest step"},
      {"a huge agent", [&](NavMeshSurface& s) { s.agentRadius = kHuge; }, "agent is too large"},
      {"a towering agent", [&](NavMeshSurface& s) { s.agentHeight = kHuge; }, "agent is too large"},
      {"a huge area", [&](NavMeshSurface& s) { s.size = {kHuge, 20, kHuge}; }, "too large for its cell size"},
      {"a far centre", [&](NavMeshSurface& s) { s.center = {kHuge, 0, 0}; }, "area"},
      {"a far centre the other way", [&](NavMeshSurface& s) {
         s.center = {-kHuge, 0, -kHuge};
         s.size = {kHuge, 20, kHuge};
       }, "not a finite box"},
      {"a wide area", [](NavMeshSurface& s) { s.size = {2000, 20, 2000}; }, "too large for its cell size"},
      {"a tall area", [](NavMeshSurface& s) { s.size = {10, 1e6f, 10}; }, "too tall"},
      {"an area under one cell", [](NavMeshSurface& s) {
         s.size = {0.1f, 4, 0.1f};
         s.cellSize = 1;
       }, "smaller than one cell"},
      {"a far vertex", [&](NavMeshSurface& s) { s.vertices[2] = {kHuge, 0, 5}; }, "too far from the area"},
      {"a vertex that is no number", [&](NavMeshSurface& s) { s.vertices[1].z = nan; }, "not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    auto* surface = world.createObject("Surface").addComponent<NavMeshSurface>();
    surface->size = {10, 4, 10};
    surface->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    surface->triangles = {0, 1, 2, 0, 2, 3};
    world.step();
    ASSERT_TRUE(world.system<Navigation>().hasMesh());
    c.spoil(*surface);
    EXPECT_FALSE(surface->Build());
    ASSERT_EQ(world.console().lines().size(), 1u);
    EXPECT_NE(world.console().lines()[0].find("Surface: no navigation mesh: "), std::string::npos)
        << world.console().lines()[0];
    EXPECT_NE(world.console().lines()[0].find(c.why), std::string::npos) << world.console().lines()[0];
    Vec3 onMesh{0, 0, 0};
    EXPECT_TRUE(world.system<Navigation>().nearestPoint({0, 0, 0}, 0.5f, onMesh)) << "the old mesh stays";
  }
}

TEST(NavMeshSurfaceTest, ASceneWithExtremeCellsLoadsWithoutAMesh) {
  World world;
  TypeRegistry types(world.console());
  registerEngineTypes(types);
  const char* scene = R"({"objects": [
    {"name": "Floor", "components": [{"type": "NavMeshSurface", "fields": {
      "size": [10, 4, 10], "cellSize": 1e-30, "cellHeight": 1e-30,
      "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5], [5, 0, -5]], "triangles": [0, 1, 2, 0, 2, 3]}}]}]})";
  ASSERT_GT(loadSceneText(world, "Town", scene), 0);
  world.step();
  EXPECT_FALSE(world.system<Navigation>().hasMesh());
  EXPECT_EQ(world.console().countContaining("Floor: no navigation mesh: the cell sizes must lie between"), 1);
}

}  // namespace
