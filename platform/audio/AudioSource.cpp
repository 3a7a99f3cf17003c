#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioLog.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

void AudioSource::Fields(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("volume", volume);
  v.field("loop", loop);
  v.field("playOnAwake", playOnAwake);
  v.field("mute", mute);
}

void AudioSource::OnEnable() {
  if (playOnAwake) play();
}

void AudioSource::OnDisable() { playing_ = false; }

float AudioSource::heardVolume(float scale) const {
  if (mute || !std::isfinite(scale) || scale <= 0) return 0;
  // Only volume is clamped: volume 2 at scale 0.5 gives 0.5, but volume 1 at scale 3 gives 3.
  return math::clamp01(volume) * scale;
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || clip.empty()) return;
  World& w = world();
  AudioLog& log = w.system<AudioLog>();
  playing_ = true;
  startedAt_ = w.time().unscaledTime();
  // Read once per play, so a later setClipLength does not change a clip already running.
  length_ = log.clipLength(clip);
  log.record({gameObject().name(), clip, heardVolume(1), false, w.time().frameCount()});
}

void AudioSource::stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
  // playing_ stays true after a clip runs out; the time test ends it. Started at 10 with length 1,
  // it stops counting at 11.
  return playing_ && (loop || world().time().unscaledTime() - startedAt_ < length_);
}

void AudioSource::playOneShot(std::string_view oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled() || oneShotClip.empty()) return;
  World& w = world();
  w.system<AudioLog>().record(
      {gameObject().name(), std::string(oneShotClip), heardVolume(volumeScale), true, w.time().frameCount()});
}

}  // namespace engine
