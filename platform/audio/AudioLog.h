#pragma once
// What the audio sources played. There is no sound output: each play is recorded so that
// tests, the runner and the autoplayer can see what was heard, and clip lengths (a
// setting, 1 s unless told) decide when a played clip has ended.
//   auto& log = world.system<engine::AudioLog>();
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace engine {

struct AudioPlay {
  std::string object;  // the source's object name
  std::string clip;
  float volume = 1;  // as heard: 0 when muted
  bool oneShot = false;
  std::int64_t frame = 0;
};

class AudioLog : public WorldSystem {
 public:
  static constexpr float kDefaultClipLength = 1;
  // A long run keeps the latest plays only.
  static constexpr std::size_t kMaxPlays = 10000;

  explicit AudioLog(World& world) : world_(world) {}

  void record(AudioPlay play);
  const std::vector<AudioPlay>& plays() const { return plays_; }
  int count(std::string_view clip) const;
  // The latest play of the clip, or null.
  const AudioPlay* last(std::string_view clip) const;
  void clear() { plays_.clear(); }

  // Seconds; a length of 0 or less, or not a number, is refused with a console line.
  void setClipLength(std::string clip, float seconds);
  void setDefaultClipLength(float seconds);
  float clipLength(std::string_view clip) const;

 private:
  bool validLength(float seconds, std::string_view what);

  World& world_;
  std::vector<AudioPlay> plays_;
  std::map<std::string, float, std::less<>> lengths_;
  float defaultLength_ = kDefaultClipLength;
};

}  // namespace engine
