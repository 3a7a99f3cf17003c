// One frame of a 250-object grey-box scene drawn offscreen at the reference size (1280 x 720)
// with whatever GL the machine has (Mesa's software renderer on CI), with its draw calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

using namespace engine;

namespace {

constexpr int kObjects = 250;

// A street of the story game's size: a ground, a camera behind the player, and a mix of
// boxes (buildings, cars), characters (capsules) and pickups (spheres and trigger zones).
void buildStreet(World& world) {
  world.createObject("Ground").addComponent<GroundCollider>();
  GameObject& cam = world.createObject("MainCamera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 6, -14});
  cam.transform().setEulerAngles({20, 0, 0});
  cam.addComponent<Camera>();
  for (int i = 0; i < kObjects; ++i) {
    GameObject& o = world.createObject("Thing" + std::to_string(i));
    const float x = static_cast<float>(i % 25 - 12) * 3.0f, z = static_cast<float>(i / 25) * 4.0f;
    o.transform().setPosition({x, 0.5f, z});
    switch (i % 5) {
      case 0:
      case 1: {
        auto* box = o.addComponent<ShapeRenderer>();
        box->size = {2, 1 + static_cast<float>(i % 7), 2};
        o.setTag("Untagged");
        break;
      }
      case 2:
        o.setTag(i % 2 ? "Enemy" : "Npc");
        o.transform().setPosition({x, 1, z});
        o.addComponent<CharacterController>();
        break;
      case 3: o.setTag("Item"); o.addComponent<SphereCollider>(); break;
      default: o.addComponent<SphereCollider>()->setTrigger(true); break;
    }
  }
  GameObject& hud = world.createObject("HUD");
  hud.addComponent<Canvas>();
  for (int i = 0; i < 6; ++i) {
    GameObject& bar = world.createObject("Bar");
    bar.transform().setParent(&hud.transform());
    auto* rt = bar.addComponent<RectTransform>();
    rt->anchoredPosition = {-500, 320 - 30 * static_cast<float>(i)};
    rt->size = {220, 20};
    bar.addComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1};
    bar.addComponent<Text>()->text = "Health 120/120";
  }
}

void BM_DrawStreetOffscreen(benchmark::State& state) {
  std::string error;
  auto target = OffscreenTarget::create(1280, 720, error);
  if (!target) {
    state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
    return;
  }
  World world;
  buildStreet(world);
  world.step();
  Renderer renderer(world);
  renderer.draw(1280, 720);  // the font's atlases are made once
  target->finish();
  for (auto _ : state) {
    renderer.draw(1280, 720);
    target->finish();
  }
  state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
  state.counters["instances"] = renderer.lastFrame().shapes;
  state.SetLabel(target->rendererName());
}
BENCHMARK(BM_DrawStreetOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
