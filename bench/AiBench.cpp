// Walkers and fighters, headless. BM_CrowdTownBlock: a crowd of navigation agents walking
// the streets of a town block (a 5 x 5 grid of buildings on a 120-unit square) from one
// street corner to another; each that arrives is sent on to a new one. BM_EnemiesChasing:
// gang members on their fighter AI coming at one player from rings around it; every
// 2.5 s they are put back on the rings, so they are always chasing. Arg: agents or enemies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

constexpr float kBlock = 16;   // a building's side
constexpr float kPitch = 24;   // building to building: 8-unit streets
constexpr int kBuildings = 5;  // a side
constexpr float kHalf = 60;

// A point on a street: a line between buildings, somewhere along it.
Vec3 streetPoint(Random& random) {
  const float line = -kHalf + kPitch * static_cast<float>(random.range(0, kBuildings + 1));
  const float along = random.range(-kHalf + 2, kHalf - 2);
  return random.range(0, 2) == 0 ? Vec3{line, 0, along} : Vec3{along, 0, line};
}

void buildTownBlock(World& world) {
  world.createObject("Ground").addComponent<GroundCollider>();
  for (int i = 0; i < kBuildings; ++i)
    for (int j = 0; j < kBuildings; ++j) {
      GameObject& b = world.createObject("Building");
      const float x = -kHalf + kPitch * (static_cast<float>(i) + 0.5f);
      const float z = -kHalf + kPitch * (static_cast<float>(j) + 0.5f);
      b.transform().setPosition({x, 5, z});
      b.addComponent<BoxCollider>()->setSize({kBlock, 10, kBlock});
    }
  world.createObject("Surface").addComponent<NavMeshSurface>()->size = {2 * kHalf + 8, 20, 2 * kHalf + 8};
}

void BM_CrowdTownBlock(benchmark::State& state) {
  World world;
  buildTownBlock(world);
  const int count = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject& o = world.createObject("Walker");
    o.transform().setPosition(streetPoint(world.random()));
    auto* a = o.addComponent<NavMeshAgent>();
    a->radius = 0.4f;
    a->stoppingDistance = 1;
    agents.push_back(a);
  }
  world.step();
  for (NavMeshAgent* a : agents) a->setDestination(streetPoint(world.random()));
  world.runSeconds(1);
  int sentOn = 0;
  for (auto _ : state) {
    world.step();
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance) {
        a->setDestination(streetPoint(world.random()));
        ++sentOn;
      }
  }
  int walking = 0;
  for (NavMeshAgent* a : agents) walking += a->isOnNavMesh() && math::length(a->velocity()) > 0.1f;
  state.counters["walking"] = walking;
  state.counters["sentOn"] = sentOn;
}
BENCHMARK(BM_CrowdTownBlock)->Arg(40)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Rings of 60 around the player, from 8 to 14 units out (the fighters notice at 15).
Vec3 ringPlace(int i) {
  const int ring = i / 60;
  const float r = 14 - 1.5f * static_cast<float>(ring % 5);
  const float angle = 6.2831853f * static_cast<float>(i % 60) / 60 + 0.05f * static_cast<float>(ring);
  return {r * std::cos(angle), 0, r * std::sin(angle)};
}

void BM_EnemiesChasing(benchmark::State& state) {
  World world;
  world.createObject("Ground").addComponent<GroundCollider>();
  GameObject& player = world.createObject("Player");
  player.setTag("Player");
  player.addComponent<CharacterController>()->setCenter({0, 1, 0});
  player.addComponent<story::StatusC>();
  const int count = static_cast<int>(state.range(0));
  std::vector<story::AIsetC*> enemies;
  for (int i = 0; i < count; ++i) {
    GameObject& f = world.createObject("Gangster");
    f.transform().setPosition(ringPlace(i));
    f.addComponent<CharacterController>()->setCenter({0, 1, 0});
    f.addComponent<story::StatusC>();
    enemies.push_back(f.addComponent<story::AIsetC>());
  }
  world.step();
  int frame = 0;
  for (auto _ : state) {
    world.step();
    if (++frame % 150 == 0) {
      for (int i = 0; i < count; ++i) {
        enemies[static_cast<std::size_t>(i)]->transform().setPosition(ringPlace(i));
        enemies[static_cast<std::size_t>(i)]->followState = common::AIState::Moving;
      }
    }
  }
  int chasing = 0;
  for (story::AIsetC* ai : enemies) chasing += ai->followState == common::AIState::Moving;
  state.counters["chasing"] = chasing;
}
BENCHMARK(BM_EnemiesChasing)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
