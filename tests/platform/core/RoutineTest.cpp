#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

class Seq : public Component {
 public:
  static constexpr const char* kTypeName = "Seq";
  static void Describe(TypeBuilder<Seq>& t) { t.op("Tick", &Seq::Tick); }
  std::vector<std::string> steps;
  int ticks = 0;
  void Tick() { ++ticks; }

  Routine Timed(float first, float second) {
    steps.push_back("begin");
    co_await WaitSeconds{first};
    steps.push_back("first");
    co_await WaitSeconds{second};
    steps.push_back("second");
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    steps.push_back("real");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }
  Routine Outer() {
    RoutineId inner = startRoutine(Timed(0.1f, 0.1f));
    co_await WaitRoutine{inner};
    steps.push_back("outer");
  }
};

// Members are initialized in declaration order: the world must come before the object, and the
// object before its component.
struct Fixture : ::testing::Test {
  World world;
  GameObject& obj = world.createObject("S");
  Seq* seq = obj.addComponent<Seq>();
};

using Routines = Fixture;

TEST_F(Routines, TheFirstStepRunsAtOnce) {
  seq->startRoutine(seq->Timed(1, 1));
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, ScaledWaitsFollowTimeAndHoldAtScaleZero) {
  seq->startRoutine(seq->Timed(0.5f, 0.5f));
  world.runFrames(29);
  EXPECT_EQ(seq->steps.size(), 1u);
  // At 1/60 s a frame, 0.5 s is due in frame 30: 29 frames leave only "begin", and one more adds
  // "first".
  world.runFrames(1);
  EXPECT_EQ(seq->steps.back(), "first");
  world.time().setTimeScale(0);
  world.runFrames(200);
  EXPECT_EQ(seq->steps.back(), "first") << "paused";
  world.time().setTimeScale(1);
  world.runFrames(30);
  EXPECT_EQ(seq->steps.back(), "second");
}

TEST_F(Routines, AWaitOfZeroResumesNextFrameEvenAtScaleZero) {
  world.time().setTimeScale(0);
  // Zero and negative waits each cost one frame and need no scaled time to pass.
  seq->startRoutine(seq->Timed(0, -1));
  EXPECT_EQ(seq->steps.size(), 1u);
  world.step();
  EXPECT_EQ(seq->steps.back(), "first");
  world.step();
  EXPECT_EQ(seq->steps.back(), "second");
}

TEST_F(Routines, RealWaitsRunWhilePaused) {
  world.time().setTimeScale(0);
  seq->startRoutine(seq->Real(0.5f));
  world.runFrames(31);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"real"}));
}

TEST_F(Routines, StopOnDeactivateAndDestroyButNotOnDisable) {
  seq->startRoutine(seq->Forever());
  seq->setEnabled(false);
  world.runFrames(2);
  // One entry comes from the start itself and two from the frames run while disabled.
  EXPECT_EQ(seq->steps.size(), 3u) << "disabling does not stop a routine";
  obj.setActive(false);
  world.runFrames(2);
  EXPECT_EQ(seq->steps.size(), 3u);
  obj.setActive(true);
  world.runFrames(2);
  EXPECT_EQ(seq->steps.size(), 3u) << "a stopped routine stays stopped";
  EXPECT_EQ(world.routineCount(), 0u);

  seq->startRoutine(seq->Forever());
  world.destroy(obj);
  world.runFrames(2);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, ManyAtOnceAndStopByIdAndWaitForAnother) {
  RoutineId a = seq->startRoutine(seq->Forever());
  seq->startRoutine(seq->Forever());
  EXPECT_EQ(world.routineCount(), 2u);
  seq->stopRoutine(a);
  world.step();
  EXPECT_EQ(world.routineCount(), 1u);
  seq->stopAllRoutines();
  seq->steps.clear();
  seq->startRoutine(seq->Outer());
  // Outer starts Timed with two 0.1 s waits, about 12 frames in all, so 20 frames leave room for
  // the waiter to resume after "second".
  world.runFrames(20);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "first", "second", "outer"}));
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefused) {
  obj.setActive(false);
  // The refused start returns id 0 and never enters the body, so steps stays empty.
  EXPECT_EQ(seq->startRoutine(seq->Forever()), 0u);
  EXPECT_TRUE(seq->steps.empty());
  EXPECT_EQ(world.console().lines().size(), 1u);
}

TEST_F(Routines, DelayedAndRepeatedCallsKeepRunningWhileInactive) {
  seq->invoke("Tick", 0.5f);
  seq->invokeRepeating("Tick", 1.0f, 1.0f);
  obj.setActive(false);
  // 181 frames are just over 3 s: the single call fires at 0.5 s and the repeating one at 1, 2 and
  // 3 s, which gives 1 + 3 ticks.
  world.runFrames(60 * 3 + 1);
  EXPECT_EQ(seq->ticks, 1 + 3);
  EXPECT_TRUE(seq->isInvoking("Tick"));
  seq->cancelInvoke("Tick");
  world.runFrames(60);
  EXPECT_EQ(seq->ticks, 4);
  // An unknown operation name is reported at the call, before any frame runs.
  seq->invoke("NoSuchOperation", 0);
  EXPECT_EQ(world.console().lines().size(), 1u);
}

}  // namespace
