#include "platform/view/Screen.h"

#include <cmath>
#include <string>

#include "platform/core/Console.h"

namespace engine {

void Screen::setResolution(int width, int height) {
  // One bad side refuses both, so width and height change only as a pair.
  if (width < 1 || height < 1) {
    world_.console().log("Screen size " + std::to_string(width) + " x " + std::to_string(height) +
                         " refused; it stays " + std::to_string(width_) + " x " + std::to_string(height_));
    return;
  }
  width_ = width;
  height_ = height;
}

void Screen::setDpi(float dpi) {
  // Infinity and not-a-number are refused as well.
  if (!(std::isfinite(dpi) && dpi > 0)) {
    world_.console().log("Screen dpi " + std::to_string(dpi) + " refused");
    return;
  }
  dpi_ = dpi;
}

}  // namespace engine
