/*
 * Checks barWidth, which turns current / maximum into a whole percentage, dropping the fraction,
 * and then scales it by the multiplier; a maximum of 0 gives width 0.
 */
#include <gtest/gtest.h>

#include "common/hud/HudBars.h"

using namespace common;

namespace {

TEST(HudBarsTest, WidthRule) {
  struct Case {
    float multiplier;
    int current, maximum, width;
  };
  const Case cases[] = {
      {1.6f, 85, 120, 112},  // 85 * 100 / 120 = 70
      {1.6f, 120, 120, 160},
      {1.8f, 100, 100, 180},  // in single precision 1.8 x 100 is 180
      {1.6f, 0, 0, 0},
      {1.6f, 5, 0, 0},
      {1.8f, 1, 3, 59},  // 33 percent
      {1.6f, 0, 120, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(barWidth(c.multiplier, c.current, c.maximum), c.width);
}

}  // namespace
