#include "platform/animation/Animation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// Receives animation events by name and remembers them.
class EventProbe : public Component {
 public:
  static constexpr const char* kTypeName = "AnimationEventProbe";
  // An event finds its method through the names bound here, so the function string in a test's
  // event must match one of them exactly.
  static void Describe(TypeBuilder<EventProbe>& t) {
    t.op("Step", &EventProbe::Step).op("Hit", &EventProbe::Hit).op("Say", &EventProbe::Say);
  }
  void Step() { calls.push_back("Step"); }
  void Hit(int power) { calls.push_back("Hit " + std::to_string(power)); }
  void Say(const std::string& text) { calls.push_back("Say " + text); }
  std::vector<std::string> calls;
};

class AnimationTest : public ::testing::Test {
 protected:
  // Steps of 0.05 s keep the times exact enough to compare.
  static constexpr float kDt = 0.05f;

  // "idle" and "run" share the default layer so that they can fade into each other. The two
  // attacks share layer 15, so one can wait for the other, and "hurt" sits alone on layer 5
  // between them.
  AnimationTest() : object(world.createObject("Model")), anim(*object.addComponent<Animation>()) {
    anim.addClip("idle", 1.0f, WrapMode::Loop);
    anim.addClip("run", 0.8f, WrapMode::Loop);
    anim.addClip("hurt", 0.5f, WrapMode::Once, 5);
    anim.addClip("attack", 0.6f, WrapMode::Once, 15);
    anim.addClip("attack2", 0.4f, WrapMode::Once, 15);
  }
  // Runs whole steps only. Adding 0.5 before the cast rounds to the nearest count: 0.35 / 0.05 may
  // come out just below 7, and plain truncation would then run 6 steps.
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) world.step(kDt);
  }

  // The declaration order matters: members are initialised in this order, and object is made from
  // world, then anim from object.
  World world;
  GameObject& object;
  Animation& anim;
};

TEST_F(AnimationTest, CrossFadeBlendsOverTheFadeThenStopsTheOldClip) {
  anim.play("idle");
  seconds(0.5f);
  anim.crossFade("run");  // the default fade of 0.2 s
  // Half of the 0.2 s fade has run, so both clips stand at 0.5 and the old one still counts as
  // playing. The second 0.1 s completes the fade, which ends "idle" and leaves "run" at 0.2 s,
  // counted from the crossFade call.
  seconds(0.1f);
  EXPECT_NEAR(anim.state("idle")->weight, 0.5f, 1e-4f);
  EXPECT_NEAR(anim.state("run")->weight, 0.5f, 1e-4f);
  EXPECT_TRUE(anim.isPlaying("idle"));
  seconds(0.1f);
  EXPECT_FALSE(anim.isPlaying("idle"));
  EXPECT_FLOAT_EQ(anim.state("run")->weight, 1.0f);
  EXPECT_NEAR(anim.state("run")->time, 0.2f, 1e-4f);
}

TEST_F(AnimationTest, CrossFadingEveryFrameToThePlayingClipDoesNotRestartIt) {
  anim.play("run");
  // Ten steps of 0.05 s give 0.5 s, still inside the 0.8 s clip. If each call restarted it, the
  // time would read 0.05.
  for (int i = 0; i < 10; ++i) {
    anim.crossFade("run");
    world.step(kDt);
  }
  EXPECT_NEAR(anim.state("run")->time, 0.5f, 1e-4f);
}

TEST_F(AnimationTest, HigherLayerOverridesLowerOnesWhileItPlays) {
  anim.play("idle");
  world.step(kDt);
  EXPECT_FLOAT_EQ(anim.effectiveWeight("idle"), 1.0f);

  anim.playQueued("hurt", QueueMode::PlayNow);
  world.step(kDt);
  EXPECT_TRUE(anim.isPlaying("idle"));  // it goes on underneath
  EXPECT_FLOAT_EQ(anim.effectiveWeight("idle"), 0.0f);
  EXPECT_FLOAT_EQ(anim.effectiveWeight("hurt"), 1.0f);

  // With the step already taken, "hurt" has had 0.55 s, past its length of 0.5 s, so its layer
  // gives the weight back to "idle".
  seconds(0.5f);  // the hurt clip has ended
  EXPECT_FALSE(anim.isPlaying("hurt"));
  EXPECT_FLOAT_EQ(anim.effectiveWeight("idle"), 1.0f);
}

TEST_F(AnimationTest, AHigherLayerFadingInSharesTheRestWithLowerLayers) {
  anim.play("idle");
  anim.crossFade("hurt", 0.2f);
  // A quarter of the fade has run, so "hurt" takes 0.25 and the layer below gets what is left, 1 -
  // 0.25 = 0.75.
  seconds(0.05f);
  EXPECT_NEAR(anim.effectiveWeight("hurt"), 0.25f, 1e-4f);
  EXPECT_NEAR(anim.effectiveWeight("idle"), 0.75f, 1e-4f);
}

TEST_F(AnimationTest, QueuedPlayNowRestartsAPlayingClipAndPlainPlayDoesNot) {
  struct Case {
    const char* how;
    void (*call)(Animation&);
    float expectedTime;  // after 0.3 s of playing, the call, then 0.1 s more
  };
  // An expected 0.4 means the clip ran on (0.3 + 0.1), and 0.1 means the call sent it back to the
  // start. Both lie below the 0.6 s length, so the clip cannot have ended by itself.
  const Case cases[] = {
      {"play", [](Animation& a) { a.play("attack"); }, 0.4f},
      {"crossFade", [](Animation& a) { a.crossFade("attack"); }, 0.4f},
      {"playQueued PlayNow", [](Animation& a) { a.playQueued("attack", QueueMode::PlayNow); }, 0.1f},
      {"crossFadeQueued PlayNow", [](Animation& a) { a.crossFadeQueued("attack", 0.2f, QueueMode::PlayNow); }, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Needed between cases: "attack" is still playing from the one before, and play would not
    // restart it, so the times would add up.
    anim.stop();
    anim.play("attack");
    seconds(0.3f);
    c.call(anim);
    seconds(0.1f);
    ASSERT_TRUE(anim.isPlaying("attack"));
    EXPECT_NEAR(anim.state("attack")->time, c.expectedTime, 1e-4f);
    EXPECT_FLOAT_EQ(anim.state("attack")->weight, 1.0f);
  }
}

TEST_F(AnimationTest, QueuedCompleteOthersWaitsForItsLayerToFinish) {
  anim.play("idle");  // another layer: does not hold the queue
  anim.play("attack");
  // "idle" loops and so has no end. If it counted, "attack2" would never get its turn.
  anim.crossFadeQueued("attack2", 0.1f, QueueMode::CompleteOthers);
  seconds(0.3f);
  EXPECT_FALSE(anim.isPlaying("attack2"));
  // 0.65 s have now passed. "attack" ended at 0.6 s, and "attack2", 0.4 s long, has only just
  // begun.
  seconds(0.35f);  // attack (0.6 s) has ended
  EXPECT_FALSE(anim.isPlaying("attack"));
  EXPECT_TRUE(anim.isPlaying("attack2"));

  // With nothing on its layer a queued clip starts at once.
  anim.stop();
  anim.playQueued("attack");
  EXPECT_TRUE(anim.isPlaying("attack"));
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
  struct Case {
    WrapMode wrap;
    float played;  // seconds, on a clip of 0.5 s
    bool playing;
    float clipTime;
  };
  // The clip is 0.5 s long, so 0.7 s is 0.2 s into the second pass: Loop reads 0.2, while PingPong
  // is on its way back and reads 0.5 - 0.2 = 0.3. Once goes back to 0 when it ends, but
  // ClampForever stays on the last frame and still counts as playing.
  const Case cases[] = {
      {WrapMode::Once, 0.45f, true, 0.45f},          {WrapMode::Once, 0.55f, false, 0.0f},
      {WrapMode::Loop, 0.7f, true, 0.2f},            {WrapMode::PingPong, 0.7f, true, 0.3f},
      {WrapMode::ClampForever, 2.0f, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    SCOPED_TRACE(c.played);
    anim.addClip("probe", 0.5f, c.wrap, 3);
    anim.play("probe");
    seconds(c.played);
    EXPECT_EQ(anim.isPlaying("probe"), c.playing);
    EXPECT_NEAR(anim.state("probe")->clipTime(), c.clipTime, 1e-4f);
    // Takes "probe" off again so that the next case can add it with another wrap mode. This relies
    // on it being the last clip in the list.
    anim.clips.pop_back();
  }
}

TEST_F(AnimationTest, SpeedScalesPlaybackAndTimeScaleZeroHoldsIt) {
  // At speed 2, 0.2 s of world time moves the clip by 0.4 s.
  anim.state("run")->speed = 2;
  anim.play("run");
  seconds(0.2f);
  EXPECT_NEAR(anim.state("run")->time, 0.4f, 1e-4f);

  anim.crossFade("idle");
  world.time().setTimeScale(0);
  seconds(1.0f);
  EXPECT_NEAR(anim.state("run")->time, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(anim.state("idle")->weight, 0.0f);  // the fade is held too
  world.time().setTimeScale(1);
  // Just long enough for the default 0.2 s fade, which only now begins to move. At its end "run"
  // is stopped.
  seconds(0.2f);
  EXPECT_FALSE(anim.isPlaying("run"));
}

TEST_F(AnimationTest, StopEndsOneClipOrAll) {
  anim.play("idle");
  anim.play("attack");
  anim.stop("attack");
  EXPECT_FALSE(anim.isPlaying("attack"));
  EXPECT_TRUE(anim.isPlaying());
  anim.play("attack");
  // "attack2" is waiting behind "attack" here, so the stop below has to empty the queue as well as
  // end the clips.
  anim.playQueued("attack2");
  anim.stop();
  EXPECT_FALSE(anim.isPlaying());
  seconds(1.0f);
  EXPECT_FALSE(anim.isPlaying());  // nothing stayed queued
}

TEST_F(AnimationTest, EventsCallOperationsByNameWithTheirArgument) {
  auto& probe = *object.addComponent<EventProbe>();
  AnimationState& swing = anim.addClip("swing", 0.5f, WrapMode::Loop, 2);
  // The third value reaches Hit as its number, and the last one reaches Say as its text. Step
  // takes no argument.
  swing.events.push_back({0.0f, "Step", 0, 0, ""});
  swing.events.push_back({0.25f, "Hit", 7, 0, ""});
  swing.events.push_back({0.4f, "Say", 0, 0, "ouch"});
  anim.play("swing");
  seconds(0.3f);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Step", "Hit 7"}));
  // 0.8 s in all is one full pass of 0.5 s and 0.3 s of the next, so the event at 0.4 is passed
  // once and those at 0 and 0.25 twice.
  seconds(0.5f);  // on through the loop: 0.4, then 0 and 0.25 of the second pass
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Step", "Hit 7", "Say ouch", "Step", "Hit 7"}));
}

TEST_F(AnimationTest, EventOfAnOnceClipAtItsEndStillFires) {
  auto& probe = *object.addComponent<EventProbe>();
  // The event lies exactly on the clip's length, so the step that ends the clip has to send it.
  // The rest of the second must not send it again.
  anim.state("hurt")->events.push_back({0.5f, "Step", 0, 0, ""});
  anim.play("hurt");
  seconds(1.0f);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Step"}));
}

TEST_F(AnimationTest, EventWithoutReceiverWritesOneLine) {
  anim.state("run")->events.push_back({0.1f, "Nobody", 0, 0, ""});
  anim.play("run");
  // 2 s of a 0.8 s loop pass the event at 0.1, 0.9 and 1.7 s, yet only one line may be written.
  seconds(2.0f);
  EXPECT_EQ(world.console().count("Animation event \"Nobody\" on \"Model\" has no receiver"), 1);
}

TEST_F(AnimationTest, UnknownClipWritesOneLineAndChangesNothing) {
  anim.play("idle");
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(anim.play("nope"));
    anim.crossFade("nope");
    anim.crossFadeQueued("nope", 0.2f, QueueMode::PlayNow);
    anim.stop("nope");
    world.step(kDt);
  }
  EXPECT_EQ(world.console().count("Animation on \"Model\": no clip \"nope\""), 1);
  EXPECT_TRUE(anim.isPlaying("idle"));
  EXPECT_FLOAT_EQ(anim.state("idle")->weight, 1.0f);
  EXPECT_EQ(anim.state("nope"), nullptr);
  EXPECT_FALSE(anim.isPlaying("nope"));
  EXPECT_FLOAT_EQ(anim.clipLength("nope"), 0.0f);
  EXPECT_FLOAT_EQ(anim.clipLength("run"), 0.8f);
}

TEST_F(AnimationTest, BadClipDataNeverBreaksPlayback) {
  AnimationState& broken = anim.addClip("broken", 0.0f, WrapMode::Loop, 4);
  // A NaN speed would turn the clip's time into NaN if it were added in, and a length of 0 leaves
  // nothing to wrap by. The time has to stay at 0 instead.
  broken.speed = std::numeric_limits<float>::quiet_NaN();
  broken.events.push_back({0.0f, "Step", 0, 0, ""});
  // So short that a frame runs through more cycles than can be counted: no events.
  AnimationState& flicker = anim.addClip("flicker", 1e-30f, WrapMode::Loop, 6);
  flicker.events.push_back({0.0f, "Step", 0, 0, ""});
  auto& probe = *object.addComponent<EventProbe>();
  anim.play("flicker");
  anim.play("broken");
  anim.crossFade("run", -1);  // a fade below 0 is a cut
  seconds(0.5f);
  EXPECT_TRUE(anim.isPlaying("broken"));
  EXPECT_FLOAT_EQ(anim.state("broken")->time, 0.0f);
  EXPECT_FLOAT_EQ(anim.state("broken")->clipTime(), 0.0f);
  EXPECT_FLOAT_EQ(anim.state("run")->weight, 1.0f);
  EXPECT_TRUE(anim.isPlaying("flicker"));
  // This covers both clips: the event at 0 of "broken" is not sent either, although a healthy
  // looping clip sends one there.
  EXPECT_TRUE(probe.calls.empty());
}

TEST_F(AnimationTest, ACopyHasTheClipsButNotThePlayback) {
  anim.state("hurt")->events.push_back({0.2f, "Hit", 3, 0, ""});
  // The original is playing when it is copied, so the last check shows that playback was left
  // behind, not that there was none.
  anim.play("idle");
  world.step(kDt);
  auto& copy = *world.instantiate(object)->getComponent<Animation>();
  ASSERT_EQ(copy.clips.size(), anim.clips.size());
  const AnimationState* hurt = copy.state("hurt");
  ASSERT_NE(hurt, nullptr);
  EXPECT_EQ(hurt->layer, 5);
  EXPECT_EQ(hurt->wrapMode, WrapMode::Once);
  EXPECT_FLOAT_EQ(hurt->length, 0.5f);
  ASSERT_EQ(hurt->events.size(), 1u);
  EXPECT_EQ(hurt->events[0].function, "Hit");
  EXPECT_EQ(hurt->events[0].intParameter, 3);
  EXPECT_FALSE(copy.isPlaying());
}

// Does without the fixture, which adds its component to an active object. Here the object has to
// be inactive until the clip's name is set, because it is the switch to active that starts the
// clip.
TEST(AnimationStart, DefaultClipPlaysWhenEnabled) {
  World world;
  GameObject& object = world.createObject("Model");
  object.setActive(false);
  auto& anim = *object.addComponent<Animation>();
  anim.addClip("idle", 1.0f, WrapMode::Loop);
  anim.clip = "idle";
  EXPECT_FALSE(anim.isPlaying());
  object.setActive(true);
  EXPECT_TRUE(anim.isPlaying("idle"));
}

}  // namespace
}  // namespace engine
