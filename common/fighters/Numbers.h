#pragma once
// Whole-number game arithmetic: stats are 32-bit and divide toward zero. Scene data can hold
// any value, so sums and products are taken in 64 bits and saturate at the 32-bit limits
// instead of overflowing.
#include <cmath>
#include <cstdint>
#include <limits>

namespace common {

inline int clampInt(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

inline int addInt(int a, int b) { return clampInt(std::int64_t{a} + b); }

// Toward zero, like a cast; NaN gives 0 and out-of-range values the nearest limit.
inline int truncToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace common
