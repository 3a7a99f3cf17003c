/*
 * Maps draws from the seeded engine onto whole and real ranges whose bounds may come in either
 * order.
 */
#include "platform/core/Random.h"

#include <algorithm>

namespace engine {

int Random::range(int lo, int hi) {
  // Equal bounds use up no draw, so the sequence does not advance.
  if (lo == hi) return lo;
  // range(3, 6) draws 3, 4 or 5; range(6, 3) draws 4, 5 or 6.
  if (lo < hi) return static_cast<int>(std::uniform_int_distribution<std::int64_t>(lo, std::int64_t{hi} - 1)(engine_));
  return static_cast<int>(std::uniform_int_distribution<std::int64_t>(std::int64_t{hi} + 1, lo)(engine_));
}

float Random::range(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  if (lo == hi) return lo;
  // Draw on a closed grid so both bounds can come out.
  constexpr std::uint32_t kSteps = 1u << 24;
  // Every k up to 2^24 is exact as a float; k = 8388608 gives the midpoint.
  auto k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(engine_);
  return lo + (hi - lo) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

}  // namespace engine
