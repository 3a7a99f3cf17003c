#pragma once
// Reading a screen's draw records as a player would: every shown text lies inside the
// screen and inside its rectangle, stands out from what is drawn behind it by a contrast
// ratio of at least kLeastContrast and has no picture drawn over it, and no picture drawn
// later covers part of a shown button. A button that an opaque picture covers whole is not
// shown (a dialog over a menu), nor is a text whose picture (the panel or button it is
// written on) an opaque picture covers whole.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/ScreenDraws.h"

namespace engine {

inline constexpr double kLeastContrast = 3.0;

// The contrast ratio of two opaque colours, 1 to 21 (relative luminance, sRGB).
double contrastRatio(Color a, Color b);

// What the scene may show behind the records: the sky and the ground under a camera, the
// backdrop without one.
std::vector<Color> sceneBehind(World& world);

struct TextReading {
  std::string text;
  double contrast = 21;
};

struct ScreenReading {
  std::vector<std::string> faults;  // one line each, naming the text or the button
  std::optional<TextReading> worst;  // the shown text of lowest contrast
};

ScreenReading readScreen(const ScreenDraws& draws, Vec2 screen, const std::vector<Color>& behind);

}  // namespace engine
