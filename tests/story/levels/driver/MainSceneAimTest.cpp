// The level world's aim switch: "p" in the played level moves the player's camera between
// orbiting the player and orbiting the shoulder point, locked on, and the attacks aim with it.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "story/player/camera/ARPGcameraC.h"
#include "story/player/combat/AttackTriggerC.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

TEST(MainSceneAim, KeyPSwitchesTheStoryCameraBetweenThePlayerAndTheShoulder) {
  World world;
  levelworldtest::setUpLevelWorld(world);
  ASSERT_NE(levelworldtest::startQuest(world, 2), nullptr);
  GameObject* player = world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* attack = player->getComponent<story::AttackTriggerC>();
  ASSERT_TRUE(attack && attack->Maincam);
  auto* camera = attack->Maincam->getComponent<story::ARPGcameraC>();
  ASSERT_NE(camera, nullptr);
  GameObject* shoulder = attack->cameraZoomPoint.get();
  ASSERT_TRUE(shoulder && shoulder->transform().parent() == &player->transform()) << "a point on the player";
  ASSERT_EQ(camera->target.get(), player);

  struct Mode {
    common::AimType aim;
    GameObject* target;
    float height;
    bool lockOn;
  };
  for (const Mode& m : {Mode{common::AimType::Raycast, shoulder, 1.2f, true}, Mode{common::AimType::Normal, player, 1.6f, false},
                        Mode{common::AimType::Raycast, shoulder, 1.2f, true}}) {
    SCOPED_TRACE(static_cast<int>(m.aim));
    levelworldtest::pressKey(world, "p");
    EXPECT_EQ(attack->aimingType, m.aim);
    EXPECT_EQ(camera->target.get(), m.target);
    EXPECT_FLOAT_EQ(camera->targetHeight, m.height);
    EXPECT_EQ(camera->lockOn, m.lockOn);
  }
  // Locked on, the idle player turns to the camera's heading, and the camera looks over the
  // shoulder point.
  camera->x += 40;
  world.runSeconds(0.2f);
  EXPECT_NEAR(math::deltaAngle(player->transform().eulerAngles().y, camera->x), 0, 0.5f);
  const Vec3 look = shoulder->transform().position() + Vec3(0, camera->targetHeight, 0);
  const Transform& eye = attack->Maincam->transform();
  EXPECT_LT(math::length(math::cross(eye.forward(), math::normalized(look - eye.position()))), 0.01f);
  EXPECT_EQ(world.console().countContaining("aim mode stays"), 0);
  EXPECT_EQ(world.console().countContaining("MainScene"), 0);
}

}  // namespace
