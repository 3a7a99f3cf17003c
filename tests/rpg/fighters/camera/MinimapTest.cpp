#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "rpg/fighters/camera/MinimapCamera.h"
#include "rpg/fighters/camera/MinimapOnOff.h"

using namespace engine;
using namespace rpg;

namespace {

class MinimapTest : public ::testing::Test {
 protected:
  MinimapTest() {
    cam.transform().setPosition({0, 40, 0});
    camera = cam.addComponent<Camera>();
    minimap = cam.addComponent<MinimapCamera>();
  }
  void tapKey(const char* key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
    world.step();
  }

  World world;
  GameObject& cam = world.createObject("MinimapCamera");
  Camera* camera;
  MinimapCamera* minimap;
};

TEST_F(MinimapTest, ItFindsThePlayerOnceATenthOfASecondAfterItStartsAndFollowsAtItsOwnHeight) {
  world.step();
  GameObject& player = world.createObject("Player");
  player.setTag("Player");
  player.transform().setPosition({3, 1, -7});
  EXPECT_FALSE(minimap->target);
  world.runSeconds(0.15f);
  ASSERT_EQ(minimap->target, Ref<GameObject>(player));
  player.transform().setPosition({12, 5, 4});
  world.step();
  EXPECT_EQ(cam.transform().position(), Vec3(12, 40, 4));
}

TEST_F(MinimapTest, APlayerWhoComesLaterIsNotFound) {
  world.runSeconds(0.2f);
  world.createObject("Player").setTag("Player");
  world.runSeconds(1);
  EXPECT_FALSE(minimap->target);
  minimap->FindTarget();
  EXPECT_TRUE(minimap->target);
}

TEST_F(MinimapTest, ZoomStepsByTenAndTestsItsLimitsBeforeTheStep) {
  minimap->target = Ref<GameObject>(world.createObject("Player"));
  struct Case {
    float size;
    const char* key;
    float once, twice;
  };
  for (const Case& c : {Case{25, "[+]", 15, 15}, Case{20, "[+]", 10, 10}, Case{70, "[-]", 80, 80},
                        Case{65, "[-]", 75, 75}}) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.key);
    camera->orthographic = false;
    camera->orthographicSize = c.size;
    tapKey(c.key);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.once);
    tapKey(c.key);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.twice);
  }
}

TEST_F(MinimapTest, KeyMSwitchesTheMinimapCameraWhenItIsSet) {
  auto* onOff = world.createObject("Minimap").addComponent<MinimapOnOff>();
  tapKey("m");  // no camera set: nothing happens
  EXPECT_TRUE(cam.activeSelf());
  onOff->minimapCam = Ref<GameObject>(cam);
  tapKey("m");
  EXPECT_FALSE(cam.activeSelf());
  tapKey("m");
  EXPECT_TRUE(cam.activeSelf());
}

}  // namespace
