// Canvas UI, headless. BM_CanvasFrameWithPress: a canvas holding a grid of icon buttons
// (each an image and a button) covering the screen, and a frame in which the pointer goes
// down or up over one of them, a different one each time (a stride through the grid, so
// presses fall low and high in the drawing order alike). Arg: the number of elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr Vec2 kScreen{1280, 720};

void BM_CanvasFrameWithPress(benchmark::State& state) {
  World world;
  const auto count = static_cast<int>(state.range(0));
  GameObject& hud = world.createObject("Hud");
  hud.addComponent<Canvas>();
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const int rows = (count + columns - 1) / columns;
  const Vec2 cell{kScreen.x / static_cast<float>(columns), kScreen.y / static_cast<float>(rows)};
  std::vector<Vec2> centres;
  for (int i = 0; i < count; ++i) {
    GameObject& icon = world.createObject("Icon");
    icon.transform().setParent(&hud.transform());
    auto* rect = icon.addComponent<RectTransform>();
    const Vec2 centre{(static_cast<float>(i % columns) + 0.5f) * cell.x, (static_cast<float>(i / columns) + 0.5f) * cell.y};
    rect->anchoredPosition = centre - kScreen * 0.5f;
    rect->size = cell * 0.8f;
    icon.addComponent<Image>();
    icon.addComponent<Button>();
    centres.push_back(centre);
  }
  world.step();
  std::size_t next = 0;
  bool down = false;
  for (auto _ : state) {
    if (!down) {
      next = (next + 7919) % centres.size();
      world.input().setMousePosition(centres[next]);
    }
    down = !down;
    world.input().setMouseButton(0, down);
    world.step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasFrameWithPress)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
