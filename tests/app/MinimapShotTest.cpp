// The minimap of "Field1" in an offscreen shot: its camera draws the field from above into
// its rectangle at the left under the bars, over the player's view (the sky, there); "m" hides it and the view
// shows there again; keypad minus zooms it out. The level world's minimap is hidden until "m"
// and then drawn in its own free corner of the HUD.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/render/FontFace.h"
#include "platform/render/ScreenDraws.h"
#include "platform/scenes/SceneManager.h"
#include "platform/view/Camera.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/saves/StoryKeys.h"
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

TEST(MinimapShotTest, TheLevelWorldsMinimapShowsOnMInAFreeCornerOfTheHud) {
  World world;
  game::setUpWorld(world, game::GameMode::Story);
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  story::keys::kQuest.set(world.prefs(), 2);
  ASSERT_NE(scenes.loadSceneNow("MainScene", false), 0);
  world.runSeconds(5.2f);  // the quest's intro, through its own cameras
  story::QuestManager::Instance(world)->StartOk();
  world.runFrames(30);
  ASSERT_EQ(Camera::view(world)->gameObject().name(), "MainCamera");
  const Picture without = shot(world);
  GameObject* top = nullptr;
  for (GameObject* o : world.allObjects())
    if (o->name() == "MinimapCamera") top = o;
  ASSERT_TRUE(top && !top->activeSelf()) << "hidden at the start";
  press(world, "m");
  ASSERT_TRUE(top->activeSelf());
  world.runFrames(10);
  const auto* camera = top->getComponent<Camera>();
  ASSERT_NE(camera, nullptr);

  // Nothing of the canvas or the GUI lies over it (pixels from the top left).
  const Rect px = camera->pixelRect();
  const Rect fromTop{px.x, 720 - px.y - px.height, px.width, px.height};
  FontFace face(FontFace::gameFont());
  for (const ScreenDraw& d : gatherScreenDraws(world, face).items) {
    const bool meets = d.rect.x < fromTop.x + fromTop.width && fromTop.x < d.rect.x + d.rect.width &&
                       d.rect.y < fromTop.y + fromTop.height && fromTop.y < d.rect.y + d.rect.height;
    EXPECT_FALSE(meets) << (d.object ? d.object->name() : std::string("the GUI")) << " over the minimap";
  }

  const Picture with = shot(world);
  if (with.rgba.empty() || without.rgba.empty()) return;
  // The street from above inside its rectangle; the same view outside it (the HUD, the sky).
  int differing = 0, points = 0;
  for (int y = static_cast<int>(fromTop.y) + 10; y < fromTop.y + fromTop.height - 5; y += 20)
    for (int x = static_cast<int>(fromTop.x) + 10; x < fromTop.x + fromTop.width - 5; x += 20, ++points)
      differing += same(with.at(x, y), without.at(x, y), 8) ? 0 : 1;
  EXPECT_GT(differing, points / 2) << "of " << points << " points inside the minimap";
  const int left = static_cast<int>(fromTop.x), right = static_cast<int>(fromTop.x + fromTop.width);
  const int above = static_cast<int>(fromTop.y), below = static_cast<int>(fromTop.y + fromTop.height);
  for (auto [x, y] : {std::pair{left - 8, (above + below) / 2}, std::pair{right + 8, (above + below) / 2},
                      std::pair{(left + right) / 2, above - 6}, std::pair{(left + right) / 2, below + 8}}) {
    SCOPED_TRACE(x * 1000 + y);
    EXPECT_TRUE(same(with.at(x, y), without.at(x, y), 8));
  }
}

}  // namespace
