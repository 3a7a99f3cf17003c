#pragma once
// The screen as a setting: its size in pixels, orientation and pixel density. There is no
// display; cameras, the GUI and the canvas read their sizes here.
//   auto& screen = world.system<engine::Screen>();
#include "platform/core/World.h"

namespace engine {

enum class ScreenOrientation { LandscapeLeft, Portrait, LandscapeRight, AutoRotation };

class Screen : public WorldSystem {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 320;

  explicit Screen(World& world) : world_(world) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Both at least one pixel; anything else is refused with a console line.
  void setResolution(int width, int height);

  ScreenOrientation orientation() const { return orientation_; }
  // Only records the wish: the size stays as it was set.
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  float dpi() const { return dpi_; }
  // Above 0; anything else is refused with a console line.
  void setDpi(float dpi);

 private:
  World& world_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  float dpi_ = kDefaultDpi;
};

}  // namespace engine
