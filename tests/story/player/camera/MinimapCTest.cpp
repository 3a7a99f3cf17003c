#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "story/player/camera/MinimapCameraC.h"
#include "story/player/camera/MinimapOnOffC.h"

using namespace engine;
using namespace story;

namespace {

TEST(MinimapCTest, TheCameraFollowsItsTargetAndZoomsOneStepPastItsLimits) {
  World world;
  GameObject& player = world.createObject("Player");
  player.setTag("Player");
  player.transform().setPosition({4, 0, -3});
  GameObject& cam = world.createObject("MinimapCam");
  cam.transform().setPosition({0, 50, 0});
  auto* camera = cam.addComponent<Camera>();
  camera->orthographicSize = 25;
  auto* minimap = cam.addComponent<MinimapCameraC>();
  world.runSeconds(0.2f);
  EXPECT_EQ(minimap->target, Ref<GameObject>(player));
  EXPECT_EQ(cam.transform().position(), Vec3(4, 50, -3));
  for (const float expect : {15.0f, 15.0f}) {
    world.input().setKey("[+]", true);
    world.step();
    world.input().setKey("[+]", false);
    world.step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, expect);
  }
}

TEST(MinimapCTest, MTogglesTheMinimapCameraOnlyWhenOneIsSet) {
  World world;
  GameObject& cam = world.createObject("MinimapCam");
  auto* onOff = world.createObject("Minimap").addComponent<MinimapOnOffC>();
  world.step();
  world.input().setKey("m", true);
  world.step();
  world.input().setKey("m", false);
  EXPECT_TRUE(cam.activeSelf());
  onOff->minimapCam = Ref<GameObject>(cam);
  world.step();
  world.input().setKey("m", true);
  world.step();
  world.input().setKey("m", false);
  EXPECT_FALSE(cam.activeSelf());
}

}  // namespace
