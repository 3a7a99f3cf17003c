// When a waiting routine resumes: routines waiting on routines that end during the pass,
// routines started during it, timed waits that come due together, and the owner's list
// of routines when some of them end early. Delayed destroys due together keep their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class Script : public Component {
 public:
  static constexpr const char* kTypeName = "SchedulerScript";
  std::vector<std::string> log;
  RoutineId target = 0;

  void note(const std::string& what) { log.push_back(what + "@" + std::to_string(world().time().frameCount())); }

  Routine EndAfterFrames(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    note(name + " ends");
  }
  // Waits a frame, then for whatever routine `target` names by then.
  Routine WaitForTargetNextFrame() {
    co_await NextFrame{};
    co_await WaitRoutine{target};
    note("waiter resumes");
  }
  Routine WaitFor(RoutineId id) {
    co_await WaitRoutine{id};
    note("waiter resumes");
  }
  Routine Sleep(std::string name, float seconds) {
    co_await WaitSeconds{seconds};
    note(name);
  }
  Routine Forever() {
    for (;;) co_await WaitSeconds{100};
  }
};

struct Scheduling : ::testing::Test {
  World world;
  Script* s = world.createObject("S").addComponent<Script>();
};

TEST_F(Scheduling, AWaiterResumesInThePassItsTargetEndsInWhenItsTurnIsStillToCome) {
  struct Case {
    const char* name;
    bool targetFirst;  // the target started before the waiter, so its turn comes first
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"target ends before the waiter's turn", true, {"target ends@1", "waiter resumes@1"}},
      {"target ends after the waiter's turn", false, {"target ends@1", "waiter resumes@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto* script = w.createObject("S").addComponent<Script>();
    if (c.targetFirst) {
      script->target = script->startRoutine(script->EndAfterFrames("target", 1));
      script->startRoutine(script->WaitFor(script->target));
    } else {
      // The waiter turns to the target only in frame 1, its turn coming before the target's.
      script->startRoutine(script->WaitForTargetNextFrame());
      script->target = script->startRoutine(script->EndAfterFrames("target", 1));
    }
    w.runFrames(3);
    EXPECT_EQ(script->log, c.expected);
  }
}

TEST_F(Scheduling, AWaiterWhoseTargetIsStoppedOutsideThePassResumesThatFrame) {
  s->target = s->startRoutine(s->Forever());
  s->startRoutine(s->WaitFor(s->target));
  world.step();
  s->stopRoutine(s->target);  // as game code would from a frame call
  EXPECT_TRUE(s->log.empty());
  world.step();
  EXPECT_EQ(s->log, (std::vector<std::string>{"waiter resumes@2"}));
}

TEST_F(Scheduling, WaitingOnARoutineThatIsNotRunningResumesNextFrame) {
  // A free slot of the scheduler must not pass for a running routine, so one is made first.
  const RoutineId done = s->startRoutine(s->EndAfterFrames("nothing", 0));
  EXPECT_FALSE(world.routineRunning(done));
  struct Case {
    const char* name;
    RoutineId id;
  };
  const Case cases[] = {{"one that has ended", done}, {"a refused start (0)", 0}, {"an id never given", 12345}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s->log.clear();
    s->stopRoutine(c.id);  // harmless
    s->startRoutine(s->WaitFor(c.id));
    EXPECT_TRUE(s->log.empty());
    world.step();
    EXPECT_EQ(s->log, (std::vector<std::string>{"waiter resumes@" + std::to_string(world.time().frameCount())}));
  }
}

// A routine started in the pass waits for the next one, even for a target ending later in it.
class Starter : public Component {
 public:
  static constexpr const char* kTypeName = "SchedulerStarter";
  Script* script = nullptr;
  Routine StartWaiterNextFrame() {
    co_await NextFrame{};
    script->startRoutine(script->WaitFor(script->target));
  }
};

TEST_F(Scheduling, ARoutineStartedDuringThePassWaitsForTheNextPass) {
  auto* starter = world.createObject("Starter").addComponent<Starter>();
  starter->script = s;
  starter->startRoutine(starter->StartWaiterNextFrame());
  s->target = s->startRoutine(s->EndAfterFrames("target", 1));
  world.runFrames(3);
  EXPECT_EQ(s->log, (std::vector<std::string>{"target ends@1", "waiter resumes@2"}));
}

TEST_F(Scheduling, TimedWaitsDueTogetherResumeInStartOrder) {
  s->startRoutine(s->Sleep("long", 0.5f));
  s->startRoutine(s->Sleep("short", 0.1f));
  s->startRoutine(s->Sleep("middle", 0.3f));
  world.step(1.0f);
  EXPECT_EQ(s->log, (std::vector<std::string>{"long@1", "short@1", "middle@1"}));
}

TEST_F(Scheduling, RealAndScaledSleepersWakeOnTheirOwnClocks) {
  world.time().setTimeScale(0.5f);
  s->startRoutine(s->Sleep("scaled", 1.0f));
  s->startRoutine([](Script& me) -> Routine {
    co_await WaitRealSeconds{1.0f};
    me.note("real");
  }(*s));
  world.runFrames(60);
  EXPECT_EQ(s->log, (std::vector<std::string>{"real@60"}));
  world.runFrames(60);
  EXPECT_EQ(s->log, (std::vector<std::string>{"real@60", "scaled@120"}));
}

TEST_F(Scheduling, EndingSomeOfAnOwnersRoutinesLeavesTheOthersToItsDestroy) {
  auto* other = world.createObject("Other").addComponent<Script>();
  RoutineId ids[4];
  for (RoutineId& id : ids) id = s->startRoutine(s->Forever());
  const RoutineId kept = other->startRoutine(other->Forever());
  s->stopRoutine(ids[1]);  // from the middle of the owner's list
  s->stopRoutine(ids[3]);  // the newest
  world.step();
  EXPECT_EQ(world.routineCount(), 3u);
  world.destroy(*s);
  world.step();
  EXPECT_EQ(world.routineCount(), 1u);
  EXPECT_TRUE(world.routineRunning(kept));
  for (RoutineId id : ids) EXPECT_FALSE(world.routineRunning(id));
}

TEST_F(Scheduling, ARoutineMayStopTheRoutineWaitingForIt) {
  RoutineId waiter = 0;
  s->target = s->startRoutine([](Script& me, RoutineId& w) -> Routine {
    co_await NextFrame{};
    me.stopRoutine(w);
    me.note("target ends");
  }(*s, waiter));
  waiter = s->startRoutine(s->WaitFor(s->target));
  world.runFrames(3);
  EXPECT_EQ(s->log, (std::vector<std::string>{"target ends@1"}));
  EXPECT_EQ(world.routineCount(), 0u);
}

class Mortal : public Component {
 public:
  static constexpr const char* kTypeName = "SchedulerMortal";
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override { log->push_back(gameObject().name()); }
};

TEST_F(Scheduling, DelayedDestroysDueTogetherGoInTheOrderAskedFor) {
  std::vector<std::string> gone;
  for (auto [name, delay] : {std::pair{"late", 0.5f}, {"soon", 0.1f}, {"mid", 0.3f}}) {
    auto* m = world.createObject(name).addComponent<Mortal>();
    m->log = &gone;
    world.destroy(m->gameObject(), delay);
  }
  world.step(0.2f);
  EXPECT_EQ(gone, (std::vector<std::string>{"soon"}));
  world.step(1.0f);
  EXPECT_EQ(gone, (std::vector<std::string>{"soon", "late", "mid"}));
}

}  // namespace
