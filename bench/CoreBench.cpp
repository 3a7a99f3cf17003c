// Frame loop, searches, routines and instantiate at the sizes the game reaches.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

class Trivial : public Component {
 public:
  static constexpr const char* kTypeName = "BenchTrivial";
  void Update() override { benchmark::DoNotOptimize(++counter); }
  int counter = 0;
};

constexpr int kObjects = 10000;

void BM_FrameWith10kComponents(benchmark::State& state) {
  World world;
  for (int i = 0; i < kObjects; ++i) world.createObject("O").addComponent<Trivial>();
  world.step();
  for (auto _ : state) world.step();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameWith10kComponents);

// A plain loop of virtual calls over the same components, for the ratio to a frame.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
  World world;
  std::vector<Component*> items;
  for (int i = 0; i < kObjects; ++i) items.push_back(world.createObject("O").addComponent<Trivial>());
  for (auto _ : state)
    for (Component* c : items) c->Update();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// What a frame costs with nothing in it, to read the loop's share above.
void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.step();
}
BENCHMARK(BM_EmptyFrame);

void BM_FindByTag(benchmark::State& state) {
  World world;
  const int total = static_cast<int>(state.range(0));
  for (int i = 0; i < total; ++i) {
    GameObject& o = world.createObject("O");
    if (i % (total / 10) == 0) o.setTag("Enemy");
  }
  for (auto _ : state) benchmark::DoNotOptimize(world.findGameObjectsWithTag("Enemy"));
}
BENCHMARK(BM_FindByTag)->Arg(1000)->Arg(10000)->Arg(100000);

class Waiter : public Component {
 public:
  static constexpr const char* kTypeName = "BenchWaiter";
  Routine Loop() {
    for (;;) {
      ++resumes;
      co_await WaitSeconds{0};
    }
  }
  int resumes = 0;
};

void BM_10kRoutinesResuming(benchmark::State& state) {
  World world;
  for (int i = 0; i < kObjects; ++i) {
    auto* w = world.createObject("W").addComponent<Waiter>();
    w->startRoutine(w->Loop());
  }
  world.step();
  for (auto _ : state) world.step();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_10kRoutinesResuming);

class Part : public Component {
 public:
  static constexpr const char* kTypeName = "BenchPart";
  void Fields(FieldVisitor& v) override {
    v.field("value", value);
    v.field("link", link);
  }
  void Update() override { ++value; }
  int value = 0;
  Ref<GameObject> link;
};

void BM_Instantiate1000CopiesOf5ObjectsAndDestroy(benchmark::State& state) {
  World world;
  GameObject& tpl = world.createDetached("Enemy");
  tpl.addComponent<Part>();
  for (int i = 0; i < 4; ++i) {
    GameObject& c = world.createDetached("Part" + std::to_string(i));
    c.transform().setParent(&tpl.transform());
    c.addComponent<Part>()->link = Ref<GameObject>(tpl);
  }
  world.addToPlay(tpl, true);
  std::vector<GameObject*> made;
  made.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) made.push_back(&world.instantiate(tpl));
    for (GameObject* o : made) world.destroy(*o);
    world.step();
    made.clear();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate1000CopiesOf5ObjectsAndDestroy)->Unit(benchmark::kMillisecond);

}  // namespace
