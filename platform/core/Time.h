#pragma once
// Game time. deltaTime is the frame's scaled time (the fixed step inside fixed steps);
// unscaled time and the frame count always advance.
#include <cmath>
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A wait or step that comes due within this many seconds counts as due: sums of frame
  // times drift by rounding.
  static constexpr double kEpsilon = 1e-6;

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Scaled seconds since the world began.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  float timeScale() const { return timeScale_; }
  // Negative and non-finite scales are taken as 0.
  void setTimeScale(float s) { timeScale_ = std::isfinite(s) && s > 0 ? s : 0.0f; }
  std::int64_t frameCount() const { return frameCount_; }

 private:
  friend class World;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float timeScale_ = 1;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
