#pragma once
// Offscreen shots for the render tests: one shared offscreen GL target at the reference
// screen size (made on first use; a machine where it cannot be made fails every shot test
// with the reason), and pixel checks that allow for the sun's shading.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <string>

#include "platform/core/World.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"

namespace rendertest {

// The shared target, current; null (with a test failure naming the reason) when there is none.
inline engine::OffscreenTarget* target(int width = 1280, int height = 720) {
  static std::map<std::pair<int, int>, std::unique_ptr<engine::OffscreenTarget>> made;
  static std::map<std::pair<int, int>, std::string> why;
  const std::pair size{width, height};
  if (!made.count(size) && !why.count(size)) {
    std::string error;
    if (auto t = engine::OffscreenTarget::create(width, height, error))
      made[size] = std::move(t);
    else
      why[size] = error;
  }
  if (!made.count(size)) {
    ADD_FAILURE() << "no offscreen OpenGL 3.3 context: " << why[size];
    return nullptr;
  }
  made[size]->makeCurrent();
  return made[size].get();
}

// Draws the world's last frame offscreen and reads it back; an empty picture (and a
// failure) when offscreen drawing is impossible here.
inline engine::Picture shot(engine::World& world, int width = 1280, int height = 720,
                            engine::RenderStats* stats = nullptr) {
  engine::OffscreenTarget* t = target(width, height);
  if (!t) return {};
  engine::Renderer renderer(world);
  renderer.draw(width, height);
  if (stats) *stats = renderer.lastFrame();
  return t->read();
}

// The pixel is `color` under some light between the sun's darkest and full light: each
// channel the same share of the colour's.
inline ::testing::AssertionResult isShadeOf(engine::Picture::Pixel p, engine::Color c) {
  const float channels[3] = {c.r, c.g, c.b};
  const int got[3] = {p.r, p.g, p.b};
  int brightest = 0;
  for (int i = 1; i < 3; ++i)
    if (channels[i] > channels[brightest]) brightest = i;
  const float light = static_cast<float>(got[brightest]) / 255.0f / channels[brightest];
  bool ok = light > 0.35f && light < 1.05f;
  for (int i = 0; i < 3; ++i) ok = ok && std::abs(static_cast<float>(got[i]) / 255.0f - channels[i] * light) < 0.04f;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is no shade of (" << c.r
                                       << ", " << c.g << ", " << c.b << ")";
}

inline bool same(engine::Picture::Pixel a, engine::Picture::Pixel b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace rendertest
