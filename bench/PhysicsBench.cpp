// The cost of one physics frame: the engine's physics (syncing, stepping, writing poses back,
// contacts, fifty controllers walking) beside a bare Bullet world of the same bodies, stepped
// in the same run. The bare world follows the engine's pair rules (a trigger pair needs a
// moving side, a solid pair a dynamic one) and its damping, so both compute the same pairs.
// Reports the engine's frame time and, as counters, the bare world's, their ratio, and both
// split by phase (milliseconds a frame).
//
// BM_PhysicsStepVsBullet's bare world lets Bullet make full contact manifolds for its
// trigger pairs and teleports its walkers. BM_PhysicsStepVsCarefulBullet's does what a
// careful Bullet user would: trigger pairs answered by their bounding boxes (the broadphase)
// and an exact test, and one convex sweep for each walker's move.
#include <benchmark/benchmark.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Simulation.h"
#include "platform/physics/SphereCollider.h"
#include "Crowd.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

constexpr int kZones = 200;
constexpr int kWalkers = 50;
constexpr float kStep = 0.02f;
constexpr int kWarmUp = 100;
constexpr int kFrames = 1000;  // measured, after the warm-up
constexpr int kKickEvery = 100;  // steps; each body hops once in that many, so few sleep

// Where everything stands, shared by both worlds.
struct Layout {
  explicit Layout(int bodies) : count(bodies) {
    side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bodies))));
    half = side * 0.75f;
  }
  Vec3 body(int i) const {
    return {(i % side) * 1.5f - half, 1 + (i % 3) * 1.0f, (i / side) * 1.5f - half};
  }
  bool sphere(int i) const { return i % 2 == 1; }
  Vec3 zone(int i) const {
    const float t = static_cast<float>(i) / kZones;
    return {std::cos(t * 37.0f) * half, 1, std::sin(t * 23.0f) * half};
  }
  // Each walker goes round a circle of radius 3.
  Vec3 walkerCentre(int i) const {
    const float t = static_cast<float>(i) / kWalkers;
    return {std::cos(t * 6.28f) * half * 0.6f, 0, std::sin(t * 6.28f) * half * 0.6f};
  }
  static Vec3 walkerOffset(int i, int frame) {
    const float a = frame * 0.04f + static_cast<float>(i);
    return {std::cos(a) * 3, 0, std::sin(a) * 3};
  }
  bool kicked(int i, int frame) const { return (frame + i) % kKickEvery == 0; }
  int count;
  int side;
  float half;
};

// Walks its circle as a motor would: this frame's stretch of it, pressed onto the ground.
class BenchWalker : public Component {
 public:
  static constexpr const char* kTypeName = "BenchWalker";
  void Update() override {
    const Vec3 step = Layout::walkerOffset(index, frame + 1) - Layout::walkerOffset(index, frame);
    ++frame;
    getComponent<CharacterController>()->move(step + Vec3(0, -0.1f, 0));
  }
  int index = 0;
  int frame = 0;
};

struct EngineScene {
  explicit EngineScene(const Layout& l) : layout(l) {
    world.createObject("Ground").addComponent<GroundCollider>();
    for (int i = 0; i < l.count; ++i) {
      GameObject& o = world.createObject("Body");
      o.transform().setPosition(l.body(i));
      if (l.sphere(i))
        o.addComponent<SphereCollider>();
      else
        o.addComponent<BoxCollider>();
      bodies.push_back(o.addComponent<Rigidbody>());
    }
    for (int i = 0; i < kZones; ++i) {
      GameObject& o = world.createObject("Zone");
      o.transform().setPosition(l.zone(i));
      auto* b = o.addComponent<BoxCollider>();
      b->setSize({4, 2, 4});
      b->setTrigger(true);
    }
    for (int i = 0; i < kWalkers; ++i) {
      GameObject& o = world.createObject("Walker");
      o.addComponent<BenchWalker>()->index = i;
      o.transform().setPosition(l.walkerCentre(i) + Layout::walkerOffset(i, 0));
      o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    }
  }
  void frame() {
    for (int i = 0; i < layout.count; ++i)
      if (layout.kicked(i, frames)) {
        Rigidbody& body = *bodies[static_cast<std::size_t>(i)];
        Vec3 v = body.velocity();
        v.y = 3;
        body.setVelocity(v);
      }
    ++frames;
    world.step(kStep);
  }
  const Layout& layout;
  World world;
  std::vector<Rigidbody*> bodies;
  int frames = 0;
};

// The engine's pair rules: a trigger pair needs a moving side, a solid pair a dynamic one.
struct BarePairRules : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto trigger = [](const btCollisionObject* o) { return !o->hasContactResponse(); };
    auto moving = [](const btCollisionObject* o) { return !o->isStaticObject(); };
    auto dynamic = [](const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); };
    if (trigger(a) || trigger(b)) return moving(a) || moving(b);
    return dynamic(a) || dynamic(b);
  }
};

// The benchmark's bodies and zones in Bullet alone; the scenes below add the walkers and
// differ in how those move and how trigger pairs are answered.
template <class Dispatcher>
struct BareWorld {
  explicit BareWorld(const Layout& l)
      : layout(l),
        dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config),
        ground(btVector3(0, 1, 0), 0),
        box(btVector3(0.5f, 0.5f, 0.5f)),
        sphere(0.5f),
        zoneBox(btVector3(2, 1, 2)),
        capsule(0.5f, 1.0f) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Before any object joins, so every pair is judged by them.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&rules);
    add(ground, btVector3(0, 0, 0), btCollisionObject::CF_STATIC_OBJECT);
    for (int i = 0; i < l.count; ++i) {
      btCollisionShape& shape = l.sphere(i) ? static_cast<btCollisionShape&>(sphere) : box;
      btVector3 inertia;
      shape.calculateLocalInertia(1, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &shape, inertia));
      const Vec3 p = l.body(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setSleepingThresholds(0.1f, 0.1f);
      // The engine's default drag (0 linear, 0.05 angular a second).
      body->setDamping(0, 1 - std::exp(-0.05f));
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    for (int i = 0; i < kZones; ++i) {
      const Vec3 p = l.zone(i);
      add(zoneBox, btVector3(p.x, p.y, p.z), btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
  }
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }
  btCollisionObject* add(btCollisionShape& shape, btVector3 at, int flags) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(flags);
    if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) o->setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(o.get());
    statics.push_back(std::move(o));
    return statics.back().get();
  }
  // The bodies the layout kicks at this frame jump.
  void kick() {
    for (int i = 0; i < layout.count; ++i)
      if (layout.kicked(i, frames)) {
        btRigidBody& b = *bodies[static_cast<std::size_t>(i)];
        btVector3 v = b.getLinearVelocity();
        v.setY(3);
        b.setLinearVelocity(v);
        b.activate(true);
      }
  }
  const Layout& layout;
  BarePairRules rules;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  btStaticPlaneShape ground;
  btBoxShape box;
  btSphereShape sphere;
  btBoxShape zoneBox;
  btCapsuleShape capsule;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<btCollisionObject*> walkers;
  int frames = 0;
  double simulate = 0, place = 0;  // seconds
};

// Zones as no-response objects, walkers as kinematic capsules put where the engine's walkers
// aim.
struct BareScene : BareWorld<btCollisionDispatcher> {
  explicit BareScene(const Layout& l) : BareWorld(l) {
    for (int i = 0; i < kWalkers; ++i) walkers.push_back(add(capsule, btVector3(0, 1, 0), btCollisionObject::CF_KINEMATIC_OBJECT));
  }
  void frame() {
    kick();
    ++frames;
    const auto t0 = Clock::now();
    world.stepSimulation(kStep, 0, kStep);
    const auto t1 = Clock::now();
    for (int i = 0; i < kWalkers; ++i) {
      const Vec3 p = layout.walkerCentre(i) + Layout::walkerOffset(i, frames);
      walkers[static_cast<std::size_t>(i)]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + 1, p.z)));
    }
    simulate += seconds(t1 - t0);
    place += seconds(Clock::now() - t1);
  }
};

// Trigger pairs without manifolds: the broadphase found their boxes overlapping; an exact
// test on the two convex shapes says whether they touch.
struct CarefulDispatcher : btCollisionDispatcher {
  explicit CarefulDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&nearCallback);
  }
  static bool touch(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(),
                                   b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin(), result))
      return true;  // the cores overlap
    return result.distance - sa->getMargin() - sb->getMargin() <= 0;
  }
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool convex = a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex();
    if (convex && (!a->hasContactResponse() || !b->hasContactResponse())) {
      if (dispatcher.needsCollision(a, b) && touch(*a, *b)) ++static_cast<CarefulDispatcher&>(dispatcher).touches;
      return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }
  int touches = 0;
};

// The closest solid hit of a walker's sweep, not the walker itself nor a zone.
struct WalkerSweep : btCollisionWorld::ClosestConvexResultCallback {
  WalkerSweep(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), me(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != me && o->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* me;
};

// The same bodies in a Bullet world used with care: zones answered as above, each walker
// moved by one sweep of its capsule along this frame's stretch (stopping at what it hits),
// held a little above the ground it walks on.
struct CarefulBareScene : BareWorld<CarefulDispatcher> {
  static constexpr float kLift = 0.02f;
  explicit CarefulBareScene(const Layout& l) : BareWorld(l) {
    for (int i = 0; i < kWalkers; ++i) {
      const Vec3 p = l.walkerCentre(i) + Layout::walkerOffset(i, 0);
      walkers.push_back(add(capsule, btVector3(p.x, 1 + kLift, p.z), btCollisionObject::CF_KINEMATIC_OBJECT));
    }
  }
  void frame() {
    kick();
    const auto t0 = Clock::now();
    // The walkers move in the frame's calls, before the step, as the engine's do.
    for (int i = 0; i < kWalkers; ++i) {
      btCollisionObject& w = *walkers[static_cast<std::size_t>(i)];
      const Vec3 step = Layout::walkerOffset(i, frames + 1) - Layout::walkerOffset(i, frames);
      const btTransform from = w.getWorldTransform();
      const btTransform to(btQuaternion::getIdentity(), from.getOrigin() + btVector3(step.x, 0, step.z));
      WalkerSweep sweep(&w, from.getOrigin(), to.getOrigin());
      world.convexSweepTest(&capsule, from, to, sweep);
      btTransform at = to;
      at.setOrigin(from.getOrigin().lerp(to.getOrigin(), sweep.hasHit() ? sweep.m_closestHitFraction : 1));
      w.setWorldTransform(at);
    }
    ++frames;
    const auto t1 = Clock::now();
    world.stepSimulation(kStep, 0, kStep);
    place += seconds(t1 - t0);
    simulate += seconds(Clock::now() - t1);
  }
};

template <class Bare>
void physicsStepVs(benchmark::State& state) {
  const Layout layout(static_cast<int>(state.range(0)));
  EngineScene engineScene(layout);
  Bare bare(layout);
  for (int i = 0; i < kWarmUp; ++i) {
    engineScene.frame();
    bare.frame();
  }
  const auto& phases = engineScene.world.system<Physics>().simulation().phaseTimes();
  const auto before = phases;
  const double bareSimBefore = bare.simulate, barePlaceBefore = bare.place;
  double engineSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engineScene.frame();
    const auto t1 = Clock::now();
    bare.frame();
    const auto t2 = Clock::now();
    engineSeconds += seconds(t1 - t0);
    bareSeconds += seconds(t2 - t1);
    state.SetIterationTime(seconds(t1 - t0));
  }
  const double ms = 1e3 / static_cast<double>(state.iterations());
  state.counters["bullet_ms"] = bareSeconds * ms;
  state.counters["engine_ms"] = engineSeconds * ms;
  state.counters["e_sync"] = (phases.sync - before.sync) * ms;
  state.counters["e_sim"] = (phases.simulate - before.simulate) * ms;
  state.counters["e_write"] = (phases.writeBack - before.writeBack) * ms;
  state.counters["e_contacts"] = (phases.contacts - before.contacts) * ms;
  state.counters["e_deliver"] = (phases.deliver - before.deliver) * ms;
  state.counters["e_moves"] = (phases.moves - before.moves) * ms;
  state.counters["b_sim"] = (bare.simulate - bareSimBefore) * ms;
  state.counters["b_walkers"] = (bare.place - barePlaceBefore) * ms;
  // The engine's frame over the bare world's.
  state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}

// Repetitions give the spread of the ratio (its standard deviation in the aggregates).
void vsBulletRuns(benchmark::internal::Benchmark* b) {
  b->Arg(250)->Arg(1000)->Arg(4000)->Iterations(kFrames)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void BM_PhysicsStepVsBullet(benchmark::State& state) { physicsStepVs<BareScene>(state); }
BENCHMARK(BM_PhysicsStepVsBullet)->Apply(vsBulletRuns);

void BM_PhysicsStepVsCarefulBullet(benchmark::State& state) { physicsStepVs<CarefulBareScene>(state); }
BENCHMARK(BM_PhysicsStepVsCarefulBullet)->Apply(vsBulletRuns);

// Taking bodies out of the world, all of them in one frame, as a level end or a blast may:
// microseconds a body, which should not grow with the number of bodies. Each body leaves as
// its object is destroyed: its collider first, then the body.
void BM_PhysicsRemoveBodies(benchmark::State& state) {
  const Layout layout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    EngineScene scene(layout);
    for (int i = 0; i < 20; ++i) scene.frame();
    const auto t0 = Clock::now();
    for (Rigidbody* rb : scene.bodies) {
      rb->getComponent<Collider>()->setEnabled(false);
      rb->setEnabled(false);
    }
    const double elapsed = seconds(Clock::now() - t0);
    state.SetIterationTime(elapsed);
    state.counters["us_per_body"] = elapsed / layout.count * 1e6;
  }
}
BENCHMARK(BM_PhysicsRemoveBodies)->Arg(500)->Arg(2000)->Arg(8000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Controllers walking toward one spot: packed inside each other there, or spread out on a
// grid, so the two costs compare (milliseconds a frame). Packed, each overlaps every other.
class CrowdWalker : public Component {
 public:
  static constexpr const char* kTypeName = "CrowdWalker";
  void Update() override {
    const Vec3 p = transform().position();
    const Vec3 toGoal = goal - Vec3(p.x, 0, p.z);
    const float length = glm::length(toGoal);
    const Vec3 step = length > 0.05f ? toGoal / length * 0.05f : Vec3(0.05f, 0, 0);
    getComponent<CharacterController>()->move(step + Vec3(0, -0.1f, 0));
  }
  Vec3 goal{0, 0, 0};
};

void BM_PhysicsControllerCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool packed = state.range(1) != 0;
  World world;
  bench::placeCrowd<CrowdWalker>(world, count, packed, [packed](CrowdWalker& w, Vec3 home) {
    w.goal = packed ? Vec3(0) : home + Vec3(1, 0, 0);
  });
  for (int i = 0; i < 5; ++i) world.step(kStep);
  for (auto _ : state) world.step(kStep);
  state.counters["walkers"] = count;
}
BENCHMARK(BM_PhysicsControllerCrowd)
    ->ArgsProduct({{50, 100, 500}, {0, 1}})
    ->ArgNames({"walkers", "packed"})
    ->Unit(benchmark::kMillisecond);

// The queries enemies make every frame, in the 1,000-body scene.
void BM_PhysicsOverlapSphere(benchmark::State& state) {
  const Layout layout(1000);
  EngineScene scene(layout);
  for (int i = 0; i < kWarmUp; ++i) scene.frame();
  Physics& physics = scene.world.system<Physics>();
  const float radius = static_cast<float>(state.range(0));
  std::size_t found = 0;
  for (auto _ : state) found += physics.overlapSphere({0, 1, 0}, radius).size();
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PhysicsOverlapSphere)->Arg(15)->Arg(32);

void BM_PhysicsRaycast(benchmark::State& state) {
  const Layout layout(1000);
  EngineScene scene(layout);
  for (int i = 0; i < kWarmUp; ++i) scene.frame();
  Physics& physics = scene.world.system<Physics>();
  RaycastHit hit;
  int i = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(i++) * 0.1f;
    benchmark::DoNotOptimize(physics.raycast({0, 1.5f, 0}, {std::cos(a), -0.05f, std::sin(a)}, 100, Physics::kAllLayers, hit));
  }
}
BENCHMARK(BM_PhysicsRaycast);

}  // namespace
