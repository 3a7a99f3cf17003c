#include "platform/audio/AudioLog.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"

namespace engine {

void AudioLog::record(AudioPlay play) {
  // At 10000 entries the oldest 5000 go in one erase, so the cost of shifting is not paid on every
  // record. A pointer from last() may dangle after any later record.
  if (plays_.size() >= kMaxPlays)
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kMaxPlays / 2));
  plays_.push_back(std::move(play));
}

int AudioLog::count(std::string_view clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const AudioPlay& p) { return p.clip == clip; }));
}

const AudioPlay* AudioLog::last(std::string_view clip) const {
  for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

bool AudioLog::validLength(float seconds, std::string_view what) {
  if (std::isfinite(seconds) && seconds > 0) return true;
  world_.console().log("Audio clip length " + std::to_string(seconds) + " for " + std::string(what) + " refused");
  return false;
}

void AudioLog::setClipLength(std::string clip, float seconds) {
  if (validLength(seconds, "\"" + clip + "\"")) lengths_[std::move(clip)] = seconds;
}

void AudioLog::setDefaultClipLength(float seconds) {
  if (validLength(seconds, "every clip")) defaultLength_ = seconds;
}

float AudioLog::clipLength(std::string_view clip) const {
  // The map's std::less<> lets find compare a string_view directly, without building a string.
  auto it = lengths_.find(clip);
  return it != lengths_.end() ? it->second : defaultLength_;
}

}  // namespace engine
