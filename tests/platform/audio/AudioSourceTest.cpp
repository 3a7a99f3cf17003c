#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioLog.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // playOnAwake is turned off only after the source has been added to an active object. The source
  // has no clip until the body sets one, so adding it leaves the log empty.
  AudioSourceTest() : object(world.createObject("Player")), log(world.system<AudioLog>()) {
    source = object.addComponent<AudioSource>();
    source->clip = "step";
    source->playOnAwake = false;
  }

  World world;
  GameObject& object;
  AudioLog& log;
  AudioSource* source;
};

TEST_F(AudioSourceTest, PlayIsRecordedWithItsSourceClipVolumeAndFrame) {
  // Moves the world on first, so the recorded frame is 3 and cannot be mistaken for an unset 0.
  world.runFrames(3);
  source->volume = 0.6f;
  source->play();
  ASSERT_EQ(log.plays().size(), 1u);
  const AudioPlay& p = log.plays()[0];
  EXPECT_EQ(p.object, "Player");
  EXPECT_EQ(p.clip, "step");
  EXPECT_FLOAT_EQ(p.volume, 0.6f);
  EXPECT_FALSE(p.oneShot);
  EXPECT_EQ(p.frame, 3);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthInRealTimeUnlessItLoops) {
  struct Case {
    const char* clip;
    float length;  // 0: not set, the default of 1 s
    bool loop;
    float after;
    bool playing;
  };
  log.setClipLength("roar", 2.5f);
  // The times lie just either side of the end: 0.9 and 1.1 s around the default of 1 s, 2.0 and
  // 2.6 s around the 2.5 s set for "roar". The looping clip plays on after five default lengths.
  const Case cases[] = {
      {"step", 0, false, 0.9f, true},  {"step", 0, false, 1.1f, false}, {"roar", 2.5f, false, 2.0f, true},
      {"roar", 2.5f, false, 2.6f, false}, {"music", 0, true, 5.0f, true},
  };
  world.time().setTimeScale(0);  // a pause does not hold sound
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    SCOPED_TRACE(c.after);
    source->clip = c.clip;
    source->loop = c.loop;
    source->play();
    world.runSeconds(c.after);
    EXPECT_EQ(source->isPlaying(), c.playing);
  }
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipAtAScaledVolume) {
  source->volume = 0.5f;
  source->playOneShot("shout", 0.8f);
  ASSERT_EQ(log.count("shout"), 1);
  // The source's volume is multiplied by the shot's scale: 0.5 * 0.8 = 0.4. A one-shot neither
  // replaces the clip nor makes the source count as playing.
  EXPECT_FLOAT_EQ(log.last("shout")->volume, 0.4f);
  EXPECT_TRUE(log.last("shout")->oneShot);
  EXPECT_EQ(source->clip, "step");
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAsHeard) {
  struct Case {
    float volume;
    bool mute;
    float scale;
    float heard;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The source's own volume is first held between 0 and 1, so 3 is heard as 1. The scale may raise
  // the result above that, as 1 * 2 = 2 shows, but a negative or NaN scale is heard as 0.
  for (Case c : {Case{3, false, 1, 1}, Case{-1, false, 1, 0}, Case{0.7f, true, 1, 0}, Case{1, false, 2, 2},
                 Case{1, false, -1, 0}, Case{1, false, nan, 0}}) {
    SCOPED_TRACE(c.volume);
    SCOPED_TRACE(c.scale);
    source->volume = c.volume;
    source->mute = c.mute;
    source->playOneShot("click", c.scale);
    EXPECT_FLOAT_EQ(log.plays().back().volume, c.heard);
  }
}

TEST_F(AudioSourceTest, ADisabledOrHiddenSourcePlaysNothingAndHidingStopsIt) {
  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  source->playOneShot("click");

  // Enabled again so that only the hidden object can be what keeps the next two calls silent.
  source->setEnabled(true);
  object.setActive(false);
  source->play();
  source->playOneShot("click");
  EXPECT_EQ(log.plays().size(), 1u);

  source->clip = "";
  object.setActive(true);
  source->play();  // no clip: nothing to hear
  source->playOneShot("");
  EXPECT_EQ(log.plays().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsSwitchedOn) {
  GameObject& bike = world.createObject("Bike");
  // Inactive while it is set up, so that clip and loop are in place when playOnAwake, left at its
  // default here, takes effect.
  bike.setActive(false);
  auto* motor = bike.addComponent<AudioSource>();
  motor->clip = "engine";
  motor->loop = true;
  bike.setActive(true);
  EXPECT_EQ(log.count("engine"), 1);
  motor->setEnabled(false);
  motor->setEnabled(true);
  EXPECT_EQ(log.count("engine"), 2);
  EXPECT_EQ(log.last("engine")->object, "Bike");
}

TEST_F(AudioSourceTest, BadClipLengthsAreRefused) {
  log.setClipLength("roar", 0);
  log.setDefaultClipLength(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(log.clipLength("roar"), 1.0f);
  EXPECT_FLOAT_EQ(log.clipLength("anything"), 1.0f);
  // One line for each refused value, while both lengths stay at the default of 1 s.
  EXPECT_EQ(world.console().lines().size(), 2u);
}

}  // namespace
}  // namespace engine
