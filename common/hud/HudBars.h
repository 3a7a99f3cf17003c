#pragma once
// The width rule of both games' stat bars: the percent of the maximum (whole numbers,
// toward zero) times the bar's pixels per percent, computed in single precision and
// truncated. A maximum of 0 gives an empty bar.
#include <cstdint>

#include "common/fighters/Numbers.h"

namespace common {

inline int barWidth(float pixelsPerPercent, int current, int maximum) {
  if (maximum == 0) return 0;
  const int percent = clampInt(std::int64_t{current} * 100 / maximum);
  return truncToInt(pixelsPerPercent * static_cast<float>(percent));
}

}  // namespace common
