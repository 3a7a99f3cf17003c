// What hostile scene data can cost: a template whose copies copy themselves (as death bodies
// that make each other), held to the world's copy budget and object limit; character
// controllers all put in one spot, beside the same crowd spread out.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "Crowd.h"

using namespace engine;

namespace {

class SelfCopier : public Component {
 public:
  static constexpr const char* kTypeName = "BenchSelfCopier";
  void Fields(FieldVisitor& v) override { v.field("body", body); }
  void Update() override {
    if (GameObject* b = body.get()) world().instantiate(*b);
  }
  Ref<GameObject> body;
};

// A second of frames of the runaway (milliseconds for the whole second); the objects it holds
// at the end. Arguments: the object limit, the copies a frame, and the objects in one body
// (a fighter's body is a handful).
void BM_RunawayTemplateForASecond(benchmark::State& state) {
  for (auto _ : state) {
    World world;
    world.setObjectLimit(static_cast<std::size_t>(state.range(0)));
    world.setInstantiateBudget(static_cast<std::size_t>(state.range(1)));
    GameObject& tpl = world.createTemplate("Body");
    tpl.addComponent<SelfCopier>()->body = Ref<GameObject>(tpl);
    for (int i = 1; i < state.range(2); ++i)
      world.createTemplate("Part").transform().setParent(&tpl.transform(), false);
    world.instantiate(tpl);
    world.runFrames(60);
    state.counters["objects"] = static_cast<double>(world.objectCount());
  }
}
BENCHMARK(BM_RunawayTemplateForASecond)
    ->Args({World::kDefaultObjectLimit, World::kDefaultInstantiateBudget, 5})
    ->Args({1'000'000, 4096, 5})
    ->ArgNames({"limit", "budget", "parts"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Pressed to the ground every frame, as a game's gravity does.
class Faller : public Component {
 public:
  static constexpr const char* kTypeName = "BenchFaller";
  void Update() override { getComponent<CharacterController>()->move({0.01f, -0.1f, 0}); }
};

// One frame (milliseconds) of a crowd of controllers, spread three metres apart or all
// within a few centimetres of one spot, each inside every other.
void BM_ControllersPackedInOneSpot(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool packed = state.range(1) != 0;
  World world;
  bench::placeCrowd<Faller>(world, count, packed, [](Faller&, Vec3) {});
  world.step();
  for (auto _ : state) world.step();
}
BENCHMARK(BM_ControllersPackedInOneSpot)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"controllers", "packed"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
