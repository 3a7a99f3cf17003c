#include <gtest/gtest.h>

#include <algorithm>

#include "Probe.h"
#include "platform/core/Time.h"

using namespace engine;
using enginetest::hookLog;
using enginetest::Probe;

namespace {

// Keeps the entries that begin with the label and a colon, and strips both: for "p", "p:Awake"
// gives "Awake". The colon is part of the match, so a longer label starting with the same letter
// is not picked up.
std::vector<std::string> only(const std::string& label) {
  std::vector<std::string> out;
  for (auto& l : hookLog())
    if (l.rfind(label + ":", 0) == 0) out.push_back(l.substr(label.size() + 1));
  return out;
}

class RoutineProbe : public Component {
 public:
  static constexpr const char* kTypeName = "RoutineProbe";
  // invokeRepeating() below is given the name "Tick", which this entry ties to the method.
  static void Describe(TypeBuilder<RoutineProbe>& t) { t.op("Tick", &RoutineProbe::Tick); }
  void Update() override { hookLog().push_back("r:Update"); }
  void LateUpdate() override { hookLog().push_back("r:LateUpdate"); }
  void Tick() { hookLog().push_back("r:Invoke"); }
  Routine Loop() {
    for (;;) {
      hookLog().push_back("r:Routine");
      // Hands control back until the next frame; without it the endless loop would never return to
      // the world.
      co_await NextFrame{};
    }
  }
};

TEST(WorldFrame, OneFrameRunsTheHooksInOrder) {
  hookLog().clear();
  World world;
  world.createObject("A").addComponent<Probe>();
  EXPECT_EQ(only("p"), (std::vector<std::string>{"Awake", "OnEnable"}));  // creation hooks at once
  world.step(0.02f);
  EXPECT_EQ(only("p"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                                 "LateUpdate", "OnGUI"}));

  hookLog().clear();
  auto& r = world.createObject("R");
  auto* rp = r.addComponent<RoutineProbe>();
  world.step(0.02f);  // start it
  rp->startRoutine(rp->Loop());
  rp->invokeRepeating("Tick", 0, 0.01f);
  // Clearing after the routine and the repeat are set up drops anything logged at those calls, so
  // the comparison covers exactly one frame. The repeat interval of 0.01 is half the step of 0.02,
  // yet a single Invoke is expected in that frame.
  hookLog().clear();
  world.step(0.02f);
  EXPECT_EQ(only("r"), (std::vector<std::string>{"Update", "Routine", "Invoke", "LateUpdate"}));
}

TEST(WorldFrame, StartComesAfterTheCreatingCallAndBeforeTheFirstUpdate) {
  hookLog().clear();
  World world;
  auto& tpl = world.createTemplate("Bullet");
  tpl.addComponent<Probe>()->label = "t";
  EXPECT_TRUE(only("t").empty()) << "templates get no hooks";

  GameObject& copy = *world.instantiate(tpl);
  auto* p = copy.getComponent<Probe>();
  // The copy logs under "t", so its label had already come over from the template when Awake ran.
  EXPECT_EQ(only("t"), (std::vector<std::string>{"Awake", "OnEnable"}));
  p->value = 42;  // set right after instantiating, as a caller does
  p->label = "c";
  world.step();
  // The label became "c" after Awake and OnEnable, so this log holds only what ran inside step(),
  // and Start has to be its first entry.
  auto log = only("c");
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "Start");
  EXPECT_EQ(p->value, 42);
}

class Early : public Component {
 public:
  static constexpr const char* kTypeName = "Early";
  static void Describe(TypeBuilder<Early>& t) { t.order(-10); }
  void Start() override { hookLog().push_back("early:Start"); }
  void Update() override { hookLog().push_back("early:Update"); }
};
class Late : public Component {
 public:
  static constexpr const char* kTypeName = "Late";
  static void Describe(TypeBuilder<Late>& t) { t.order(10); }
  void Start() override { hookLog().push_back("late:Start"); }
  void Update() override { hookLog().push_back("late:Update"); }
};

TEST(WorldFrame, ExecutionOrderIsByTypeOrderThenCreation) {
  hookLog().clear();
  World world;
  // Early is created between two Late components, so creation order alone would give late, early,
  // late. The order of -10 against 10 puts it first, and the expected log also has each Start
  // ahead of the first Update.
  world.createObject("1").addComponent<Late>();
  world.createObject("2").addComponent<Early>();
  world.createObject("3").addComponent<Late>();
  world.step();
  EXPECT_EQ(hookLog(), (std::vector<std::string>{"early:Start", "late:Start", "late:Start", "early:Update",
                                                 "late:Update", "late:Update"}));
}

TEST(WorldFrame, DisabledComponentsGetNoFrameCallsButKeepTheirOperations) {
  World world;
  auto* t = world.createObject("T").addComponent<enginetest::Ticker>();
  world.step();
  t->setEnabled(false);
  world.runFrames(3);
  // One tick comes from the frame before disabling; the three disabled frames add none and are not
  // made up for later.
  EXPECT_EQ(t->ticks, 1);
  t->setEnabled(true);
  world.step();
  EXPECT_EQ(t->ticks, 2);
}

TEST(WorldFrame, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    int frames;
    int expectedSteps;
  };
  // Sixty frames are one second of unscaled time. Fifty fixed steps in it means 0.02 seconds each,
  // so at half scale the 0.5 seconds give 25, and at scale 0 no time builds up and none run.
  for (Case c : {Case{1, 60, 50}, Case{0, 60, 0}, Case{0.5f, 60, 25}}) {
    hookLog().clear();
    World world;
    world.time().setTimeScale(c.scale);
    world.createObject("A").addComponent<Probe>()->label = "f";
    world.runFrames(c.frames);
    auto log = only("f");
    EXPECT_EQ(std::count(log.begin(), log.end(), "FixedUpdate"), c.expectedSteps) << "scale " << c.scale;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Update"), c.frames) << "frame calls run at every scale";
  }
}

struct LateSystem : WorldSystem {
  explicit LateSystem(World&) {}
  int calls = 0;
  void beforeUpdate() override { ++calls; }
};
struct MakingSystem : WorldSystem {
  explicit MakingSystem(World& w) : world(w) {}
  World& world;
  // The first call creates LateSystem while the beforeUpdate hook is under way; the call in the
  // second frame finds the one already there.
  void beforeUpdate() override { world.system<LateSystem>(); }
};

TEST(WorldFrame, ASystemMadeDuringAHookJoinsFromTheNextOne) {
  World world;
  world.system<MakingSystem>();
  world.step();
  ASSERT_NE(world.findSystem<LateSystem>(), nullptr);
  world.step();
  // Two frames ran but the count is 1: the frame that made the system did not call it.
  EXPECT_EQ(world.findSystem<LateSystem>()->calls, 1);
}

TEST(WorldFrame, TimeAndFrameCount) {
  World world;
  world.time().setTimeScale(0.5f);
  world.runFrames(60);
  EXPECT_EQ(world.time().frameCount(), 60);
  EXPECT_NEAR(world.time().unscaledTime(), 1.0, 1e-4);
  EXPECT_NEAR(world.time().time(), 0.5, 1e-4);
  // A negative scale is held at 0, so scaled time cannot run backwards.
  world.time().setTimeScale(-3);
  EXPECT_EQ(world.time().timeScale(), 0);
}

}  // namespace
