// The attack controller and its orbit camera: the camera found, or made from the template
// when the scene's has no orbit; its targets by aim mode; the attack point on the camera's
// aim; the lock-on of a cast; and the aim-mode switch on "p".
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/view/Camera.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/camera/SwtichCameraAimMode.h"
#include "tests/rpg/fighters/PlayerKit.h"

using namespace engine;
using namespace rpg;
using common::AimType;

namespace {

class CameraWiringTest : public ::testing::Test {
 protected:
  // Tagged as the main camera, which is how the attack controller finds it. Without the orbit it
  // stands for a scene camera that cannot follow the player.
  GameObject& sceneCamera(bool orbit) {
    GameObject& o = world.createObject("MainCamera");
    o.setTag("MainCamera");
    o.addComponent<Camera>();
    if (orbit) o.addComponent<ARPGcamera>();
    return o;
  }
  // Looks the camera up through the controller at each call, because the controller may have
  // replaced the scene's camera. Gives null both when there is no camera and when it has no orbit.
  ARPGcamera* orbit() const {
    GameObject* cam = kit.attack->Maincam.get();
    return cam ? cam->getComponent<ARPGcamera>() : nullptr;
  }
  // Steps once with the key down and once with it up, so that a second tap counts as a new press.
  void tapKey(const char* key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
    world.step();
  }

  World world;
  rpg::kit::PlayerKit kit{world};
  // Created from `world`, so it must be declared after it.
  GameObject& zoomPoint = world.createObject("Shoulder");
};

TEST_F(CameraWiringTest, ACameraWithoutTheOrbitIsReplacedByTheTemplate) {
  // Held as a Ref and not as a C++ reference because the object is destroyed during the test; a
  // Ref then tests as false, whereas a reference would dangle.
  Ref<GameObject> plain(sceneCamera(false));
  GameObject& orbitTemplate = world.createTemplate("OrbitCam");
  orbitTemplate.setTag("MainCamera");
  orbitTemplate.addComponent<Camera>();
  orbitTemplate.addComponent<ARPGcamera>();
  // The template is assigned inside the callback, so that the controller already has it when it
  // looks for its camera.
  GameObject& p = kit.build([&](GameObject&) { kit.attack->MaincamPrefab = Ref<GameObject>(orbitTemplate); });
  world.step();

  EXPECT_FALSE(plain);
  ASSERT_NE(orbit(), nullptr);
  EXPECT_EQ(kit.attack->Maincam->name(), "OrbitCam(Clone)");
  EXPECT_EQ(orbit()->target, Ref<GameObject>(p));
  EXPECT_EQ(orbit()->targetBody, Ref<GameObject>(p));
}

TEST_F(CameraWiringTest, WithoutATemplateTheSceneCameraStaysAndIsReported) {
  GameObject& plain = sceneCamera(false);
  kit.build();
  world.step();
  EXPECT_EQ(kit.attack->Maincam, Ref<GameObject>(plain));
  EXPECT_EQ(world.console().countContaining("MainCamera has no ARPGcamera; the camera does not follow"), 1);
  EXPECT_FALSE(kit.attack->freeze) << "the attacks still work";
}

TEST_F(CameraWiringTest, TheAimModeChoosesTheCameraTargetAndTheLockAtCreation) {
  struct Case {
    AimType mode;
    bool withZoomPoint;
    bool targetIsZoomPoint;
    bool lockOn;
  };
  // The normal mode ignores the zoom point even when one is set. Ray aiming uses it, and without
  // one falls back to the player, but locks the camera on in both cases.
  for (const Case& c : {Case{AimType::Normal, true, false, false}, Case{AimType::Raycast, true, true, true},
                        Case{AimType::Raycast, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << "raycast " << (c.mode == AimType::Raycast) << ", zoom point " << c.withZoomPoint);
    World w;
    rpg::kit::PlayerKit k{w};
    GameObject& cam = w.createObject("MainCamera");
    cam.setTag("MainCamera");
    auto* orbitCam = cam.addComponent<ARPGcamera>();
    GameObject& shoulder = w.createObject("Shoulder");
    GameObject& p = k.build([&](GameObject&) {
      k.attack->aimingType = c.mode;
      if (c.withZoomPoint) k.attack->cameraZoomPoint = Ref<GameObject>(shoulder);
    });
    // There is no step between build and these checks, so the wiring must be complete when the
    // player has been created.
    EXPECT_EQ(orbitCam->target.get(), c.targetIsZoomPoint ? &shoulder : &p);
    EXPECT_EQ(orbitCam->targetBody.get(), &p);
    EXPECT_EQ(orbitCam->lockOn, c.lockOn);
  }
}

TEST_F(CameraWiringTest, InTheNormalModeTheAttackPointTakesTheCameraAim) {
  GameObject& cam = sceneCamera(true);
  cam.transform().setEulerAngles({20, 45, 0});
  kit.build();
  world.runFrames(3);
  const Quat aim = orbit()->aim;
  // The aim keeps the camera's heading of 45 and takes 8 degrees off its pitch: 20 - 8 = 12.
  EXPECT_TRUE(math::sameRotation(aim, math::euler(12, 45, 0), 0.1f));
  EXPECT_TRUE(math::sameRotation(kit.attack->attackPoint->transform().rotation(), aim, 0.1f));
}

TEST_F(CameraWiringTest, ACastLocksTheCameraOnUntilItsCarrierInTheNormalModeOnly) {
  for (AimType mode : {AimType::Normal, AimType::Raycast}) {
    SCOPED_TRACE(mode == AimType::Raycast ? "raycast" : "normal");
    World w;
    rpg::kit::PlayerKit k{w};
    GameObject& cam = w.createObject("MainCamera");
    cam.setTag("MainCamera");
    auto* orbitCam = cam.addComponent<ARPGcamera>();
    k.build([&](GameObject&) {
      k.attack->aimingType = mode;
      k.attack->skillPrefab[0] = Ref<GameObject>(k.spellTemplate);
      k.attack->skillAnimation[0] = "cast";
      // No cost, so mana cannot be the reason for a missing spell.
      k.attack->manaCost[0] = 0;
    });
    w.step();
    w.input().setButton("Fire2", true);
    w.step();
    w.input().setButton("Fire2", false);
    // Together with the frame of the press this is about 0.07 s, still inside the cast time of 0.2
    // s, so the lock is seen before the carrier appears.
    w.runFrames(3);
    EXPECT_TRUE(orbitCam->lockOn) << "casting";
    EXPECT_EQ(k.count("Spell"), 0);
    w.runFrames(30);  // past the cast time of 0.5 - 0.3 seconds
    EXPECT_EQ(k.count("Spell"), 1);
    // The end of the cast releases the lock in the normal mode. In the ray mode the lock belongs
    // to the mode itself and has been on since creation, so it must survive the cast.
    EXPECT_EQ(orbitCam->lockOn, mode == AimType::Raycast);
  }
}

TEST_F(CameraWiringTest, PSwitchesTheAimModeAndTheCameraBackAndForth) {
  GameObject& cam = sceneCamera(true);
  GameObject& p = kit.build([&](GameObject& o) {
    kit.attack->cameraZoomPoint = Ref<GameObject>(zoomPoint);
    o.addComponent<SwtichCameraAimMode>();
  });
  auto* orbitCam = cam.getComponent<ARPGcamera>();
  world.step();
  // Noted before the first switch, to tell the camera's own height from the one that the switch
  // writes later.
  EXPECT_FLOAT_EQ(orbitCam->targetHeight, 1.2f);

  tapKey("p");
  EXPECT_EQ(kit.attack->aimingType, AimType::Raycast);
  EXPECT_EQ(orbitCam->target, Ref<GameObject>(zoomPoint));
  // Going to ray aiming changes the target and the lock but leaves the height alone; the way back
  // is what sets it to 1.6.
  EXPECT_FLOAT_EQ(orbitCam->targetHeight, 1.2f);
  EXPECT_TRUE(orbitCam->lockOn);

  tapKey("p");
  EXPECT_EQ(kit.attack->aimingType, AimType::Normal);
  EXPECT_EQ(orbitCam->target, Ref<GameObject>(p));
  EXPECT_FLOAT_EQ(orbitCam->targetHeight, 1.6f) << "the switch's height, not the camera's first one";
  EXPECT_FALSE(orbitCam->lockOn);
}

TEST_F(CameraWiringTest, TheSwitchWithoutAnAttackControllerIsReported) {
  GameObject& o = world.createObject("Lonely");
  // Called directly, without a key or a frame, so the check for a missing controller has to be in
  // SwitchMode itself.
  o.addComponent<SwtichCameraAimMode>()->SwitchMode();
  EXPECT_EQ(world.console().countContaining("Lonely has no attack controller: the aim mode stays"), 1);
}

}  // namespace
