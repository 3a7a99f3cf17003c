// What hostile scene data can cost: a template whose copies copy themselves (as death bodies
// that make each other), held to the world's copy budget and object limit.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "platform/core/World.h"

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
// at the end. Arguments: the object limit and the copies a frame.
void BM_RunawayTemplateForASecond(benchmark::State& state) {
  for (auto _ : state) {
    World world;
    world.setObjectLimit(static_cast<std::size_t>(state.range(0)));
    world.setInstantiateBudget(static_cast<std::size_t>(state.range(1)));
    GameObject& tpl = world.createTemplate("Body");
    tpl.addComponent<SelfCopier>()->body = Ref<GameObject>(tpl);
    world.instantiate(tpl);
    world.runFrames(60);
    state.counters["objects"] = static_cast<double>(world.objectCount());
  }
}
BENCHMARK(BM_RunawayTemplateForASecond)
    ->Args({World::kDefaultObjectLimit, World::kDefaultInstantiateBudget})
    ->Args({1'000'000, 4096})
    ->ArgNames({"limit", "budget"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
