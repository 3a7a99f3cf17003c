// Frame loop, searches, routines and instantiate at the sizes the game reaches, and the
// costs that must grow only with the work done (three sizes each, read per item).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

// Times frames, tag searches, routines, instantiation and destruction, each benchmark in a world
// of its own that it fills with tiny components. Setup comes before the timed loop, or inside it
// with the timer paused where every round needs fresh objects. Where the world is stepped once
// before the loop, the first frame's work on the new objects stays out of the result. Benchmarks
// that set an item count can be read per object, so sizes compare directly.
class Trivial : public Component {
 public:
  static constexpr const char* kTypeName = "BenchTrivial";
  // Handing the counter to the library keeps the compiler from dropping the increment; the body is
  // otherwise next to nothing, so the time measured is that of reaching it.
  void Update() override { benchmark::DoNotOptimize(++counter); }
  int counter = 0;
};

constexpr int kObjects = 10000;

// The larger sizes here pass the default object limit, which only guards against runaway
// scenes.
void allowBigWorld(World& world) { world.setObjectLimit(1'000'000); }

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
  allowBigWorld(world);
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
      // Even a wait of zero seconds suspends the routine; without it the endless loop would never
      // give control back to the world.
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

// The template is a root with four children, each of the five carrying a Part. A round makes 1000
// copies, destroys them and steps the world, all of it timed, and the item count is copies, not
// objects.
void BM_Instantiate1000CopiesOf5ObjectsAndDestroy(benchmark::State& state) {
  World world;
  GameObject& tpl = world.createDetached("Enemy", 0);
  tpl.addComponent<Part>();
  for (int i = 0; i < 4; ++i) {
    GameObject& c = world.createDetached("Part" + std::to_string(i), 0);
    c.transform().setParent(&tpl.transform());
    // Every child refers back to the root, so the template holds references within its own tree
    // besides plain values.
    c.addComponent<Part>()->link = Ref<GameObject>(tpl);
  }
  world.addToPlay(tpl, true);
  std::vector<GameObject*> made;
  made.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) made.push_back(world.instantiate(tpl));
    for (GameObject* o : made) world.destroy(*o);
    world.step();
    // The pointers are stale after the destroy and must not reach the next round's destroy loop;
    // clearing keeps the reserved capacity, so no round reallocates.
    made.clear();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate1000CopiesOf5ObjectsAndDestroy)->Unit(benchmark::kMillisecond);

// Each waiter starts a one-frame routine and waits for it, over and over: every frame all
// targets end and all waiters resume.
class Chain : public Component {
 public:
  static constexpr const char* kTypeName = "BenchChain";
  static Routine OneFrame() { co_await NextFrame{}; }
  Routine Wait() {
    for (;;) co_await WaitRoutine{startRoutine(OneFrame())};
  }
};

void BM_RoutinesWaitingOnRoutines(benchmark::State& state) {
  World world;
  const auto waiting = static_cast<int>(state.range(0));
  auto* chain = world.createObject("Chain").addComponent<Chain>();
  // One component owns all the waiters and the targets they start, so with 4000 waiters it carries
  // up to about 8000 routines.
  for (int i = 0; i < waiting; ++i) chain->startRoutine(chain->Wait());
  world.step();
  for (auto _ : state) world.step();
  state.SetItemsProcessed(state.iterations() * waiting);
}
BENCHMARK(BM_RoutinesWaitingOnRoutines)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

class Sleeper : public Component {
 public:
  static constexpr const char* kTypeName = "BenchSleeper";
  // A million seconds is over eleven days of game time, so no sleeper wakes while a benchmark
  // runs.
  static Routine Sleep() { co_await WaitSeconds{1e6f}; }
};

class Plain : public Component {
 public:
  static constexpr const char* kTypeName = "BenchPlain";
};

// 1,000 component destroys (and their frame) while other components keep many routines.
void BM_DestroyComponentsBesideRoutines(benchmark::State& state) {
  World world;
  allowBigWorld(world);
  const auto alive = static_cast<int>(state.range(0));
  auto* keeper = world.createObject("Keeper").addComponent<Sleeper>();
  for (int i = 0; i < alive; ++i) keeper->startRoutine(Sleeper::Sleep());
  std::vector<GameObject*> holders;
  for (int i = 0; i < 1000; ++i) holders.push_back(&world.createObject("Holder"));
  world.step();
  std::vector<Plain*> made;
  for (auto _ : state) {
    state.PauseTiming();
    made.clear();
    for (GameObject* h : holders) made.push_back(h->addComponent<Plain>());
    state.ResumeTiming();
    for (Plain* p : made) world.destroy(*p);
    world.step();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DestroyComponentsBesideRoutines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Routines asleep for a long time cost a frame nothing.
void BM_FrameWithSleepingRoutines(benchmark::State& state) {
  World world;
  allowBigWorld(world);
  const auto sleeping = static_cast<int>(state.range(0));
  auto* keeper = world.createObject("Keeper").addComponent<Sleeper>();
  for (int i = 0; i < sleeping; ++i) keeper->startRoutine(Sleeper::Sleep());
  world.step();
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FrameWithSleepingRoutines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every child of one parent destroyed in one frame; the time per child should not grow
// with the family.
void BM_DestroySiblings(benchmark::State& state) {
  World world;
  const auto family = static_cast<int>(state.range(0));
  GameObject& parent = world.createObject("Parent");
  std::vector<GameObject*> children;
  // Each round needs a new family, built while the timer is paused. The children are destroyed in
  // creation order before any step has run with them, and the step that follows is timed too.
  for (auto _ : state) {
    state.PauseTiming();
    children.clear();
    for (int i = 0; i < family; ++i) {
      GameObject& c = world.createObject("Child");
      c.transform().setParent(&parent.transform(), false);
      children.push_back(&c);
    }
    state.ResumeTiming();
    for (GameObject* c : children) world.destroy(*c);
    world.step();
  }
  state.SetItemsProcessed(state.iterations() * family);
}
BENCHMARK(BM_DestroySiblings)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Every object of the world given a new tag, one by one (two tags in turn, so each pass
// moves every object): milliseconds a pass, which should grow only with the objects.
void BM_RetagObjects(benchmark::State& state) {
  World world;
  allowBigWorld(world);
  const auto count = static_cast<int>(state.range(0));
  std::vector<GameObject*> objects;
  for (int i = 0; i < count; ++i) objects.push_back(&world.createObject("O"));
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    for (GameObject* o : objects) o->setTag(flip ? "Enemy" : "Ally");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RetagObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One object destroyed among many of its name (and a new one in its place), with its frame.
void BM_DestroyOneAmongSameNamed(benchmark::State& state) {
  World world;
  allowBigWorld(world);
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<GameObject*> ring;
  for (std::size_t i = 0; i < count; ++i) ring.push_back(&world.createObject("Enemy"));
  world.step();
  std::size_t next = 0;
  for (auto _ : state) {
    world.destroy(*ring[next]);
    ring[next] = &world.createObject("Enemy");
    next = (next + 1) % count;
    world.step();
  }
}
BENCHMARK(BM_DestroyOneAmongSameNamed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// 200 copies of a 5-object template made and destroyed, with their frame, beside many plain
// objects that share their tag and their components' type.
void BM_InstantiateBesideObjects(benchmark::State& state) {
  World world;
  allowBigWorld(world);
  const auto beside = static_cast<int>(state.range(0));
  for (int i = 0; i < beside; ++i) world.createObject("Prop").addComponent<Plain>();
  GameObject& tpl = world.createDetached("Enemy", 0);
  tpl.addComponent<Plain>();
  for (int i = 0; i < 4; ++i) {
    GameObject& c = world.createDetached("Part" + std::to_string(i), 0);
    c.transform().setParent(&tpl.transform());
    c.addComponent<Plain>();
  }
  world.addToPlay(tpl, true);
  world.step();
  std::vector<GameObject*> made;
  made.reserve(200);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) made.push_back(world.instantiate(tpl));
    for (GameObject* o : made) world.destroy(*o);
    world.step();
    made.clear();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InstantiateBesideObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A search by name where a pool holds many inactive objects of that name and one is in play
// (the newest).
void BM_FindInInactivePool(benchmark::State& state) {
  World world;
  allowBigWorld(world);
  const auto pooled = static_cast<int>(state.range(0));
  for (int i = 0; i < pooled; ++i) world.createObject("Bullet").setActive(false);
  world.createObject("Bullet");
  for (auto _ : state) benchmark::DoNotOptimize(world.find("Bullet"));
}
BENCHMARK(BM_FindInInactivePool)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
