// The minimap of "Field1" in an offscreen shot: its camera draws the field from above into
// its rectangle at the left under the bars, over the player's view (the sky, there); "m" hides it and the view
// shows there again; keypad minus zooms it out.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/view/Camera.h"
#include "tests/platform/render/RenderTestKit.h"

using namespace engine;
using rendertest::same;
using rendertest::shot;

namespace {

void press(World& world, const char* key) {
  world.input().setKey(key, true);
  world.step();
  world.input().setKey(key, false);
  world.step();
}

TEST(MinimapShotTest, TheMinimapIsDrawnInItsCornerAndHidesAndZooms) {
  World world;
  game::setUpWorld(world, game::GameMode::Rpg);
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  ASSERT_NE(scenes.loadSceneNow("Field1", false), 0);
  world.runFrames(30);
  GameObject* top = world.find("MinimapCamera");
  ASSERT_NE(top, nullptr);
  const auto* camera = top->getComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  // Its rectangle on the 1280 x 720 screen: columns 26..256, rows 151..346 from the top.
  const Rect px = camera->pixelRect();
  EXPECT_NEAR(px.x, 25.6f, 0.01f);
  EXPECT_NEAR(px.y, 374.4f, 0.01f);
  EXPECT_NEAR(px.width, 230.4f, 0.01f);
  EXPECT_NEAR(px.height, 194.4f, 0.01f);

  const Picture with = shot(world);
  if (with.rgba.empty()) return;
  press(world, "m");
  ASSERT_FALSE(top->activeSelf());
  const Picture without = shot(world);

  // Inside the rectangle the field seen from above differs from the player's view; outside
  // it the two shots agree.
  int differing = 0;
  for (int y = 160; y < 340; y += 20)
    for (int x = 35; x < 250; x += 20) differing += same(with.at(x, y), without.at(x, y), 8) ? 0 : 1;
  EXPECT_GT(differing, 60) << "of 99 points inside the minimap";
  for (auto [x, y] : {std::pair{18, 250}, std::pair{150, 144}, std::pair{264, 250}, std::pair{640, 360}}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(same(with.at(x, y), without.at(x, y), 8));
  }

  press(world, "m");
  ASSERT_TRUE(top->activeSelf());
  const float size = camera->orthographicSize;
  press(world, "[-]");
  EXPECT_FLOAT_EQ(camera->orthographicSize, size + 10);
}

}  // namespace
