#pragma once
// Seedable random numbers with the game's ranges.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
  void seed(std::uint32_t s) { engine_.seed(s); }

  // A whole number from lo up to, not including, hi. Equal bounds give that bound;
  // reversed bounds (lo > hi) draw from hi + 1 up to and including lo.
  int range(int lo, int hi);
  // A real number in the closed range between the bounds, in either order.
  float range(float lo, float hi);
  // A real number in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
