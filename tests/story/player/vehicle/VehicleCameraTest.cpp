#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "story/player/vehicle/VehicleCamera.h"

using namespace engine;
using story::VehicleCamera;

namespace {

constexpr float kFrame = 0.02f;

// The world comes first because members are built in the order they are declared, and the car and
// camera are made from it.
struct Rig {
  World world;
  GameObject& car = world.createObject("Car");
  VehicleCamera& cam = *world.createObject("CarCam").addComponent<VehicleCamera>();

  explicit Rig(int views = 0) {
    cam.target = Ref<GameObject>(&car);
    for (int i = 0; i < views; ++i) {
      GameObject& v = world.createObject("View" + std::to_string(i + 1));
      // The viewpoints stand at x = 10, 20 and so on, so the camera's position tells which one is
      // in use.
      v.transform().setPosition({10.0f * static_cast<float>(i + 1), 5, 0});
      v.transform().setEulerAngles({0, 90, 0});
      cam.cameraSwitchView.emplace_back(&v);
    }
  }
  void run(int frames = 1) { world.runFrames(frames, kFrame); }
  // One frame with the key down and one with it up, so that the next call counts as a new press.
  // Each call therefore costs two frames of easing.
  void pressC() {
    world.input().setKey("c", true);
    run();
    world.input().setKey("c", false);
    run();
  }
};

TEST(VehicleCameraTest, KeyCCyclesTheViewpointsAndBackToFollowing) {
  struct Case {
    int views;
    std::vector<int> switches;  // after each press
  };
  // With n viewpoints the cycle has n + 1 stops, the extra one being 0. One viewpoint gives 1, 0,
  // 1; with none, Switch stays 0.
  for (const Case& c : {Case{0, {0, 0}}, Case{1, {1, 0, 1}}, Case{3, {1, 2, 3, 0, 1}}}) {
    SCOPED_TRACE(c.views);
    Rig r(c.views);
    for (int expected : c.switches) {
      r.pressC();
      EXPECT_EQ(r.cam.Switch, expected);
    }
  }
  Rig r(2);
  r.world.createObject("Button").sendMessage("CamSwitch");  // elsewhere: nothing
  r.cam.gameObject().sendMessage("CamSwitch");
  EXPECT_EQ(r.cam.Switch, 1);
}

TEST(VehicleCameraTest, AViewpointSnapsThePositionAndEasesTheRotation) {
  Rig r(2);
  r.pressC();
  const Quat view = math::euler(0, 90, 0);
  EXPECT_EQ(r.cam.transform().position(), (Vec3{10, 5, 0}));
  const float left = math::angle(r.cam.transform().rotation(), view);
  EXPECT_GT(left, 1.0f);  // two frames of easing in: not there yet
  r.run();
  const float after = math::angle(r.cam.transform().rotation(), view);
  EXPECT_LT(after, left);
  // A tenth of the way leaves about 0.9 of the angle, which falls between the two limits, 0.8 and
  // 1.
  EXPECT_GT(after, left * 0.8f);  // 5 x 0.02 = a tenth of the way a frame
  r.run(150);
  EXPECT_LT(math::angle(r.cam.transform().rotation(), view), 0.1f);
  r.car.transform().setPosition({50, 0, 50});  // the target moving does not move a viewpoint
  r.run();
  EXPECT_EQ(r.cam.transform().position(), (Vec3{10, 5, 0}));
}

TEST(VehicleCameraTest, FollowsBehindAtTheAngleWithTheYawEasedIn) {
  Rig r;
  // Sets the car view that the numbers below rely on: 25 degrees, 0.97 up and 7.13 back.
  r.cam.CarViewSet();
  r.car.transform().setPosition({3, 0, 4});
  r.run();
  EXPECT_NEAR(r.cam.transform().eulerAngles().x, 25, 1e-3f);
  // Straight back, tilted by 25 degrees, is about (0, 0.42, -0.91). Times 7.13 from the pivot (3,
  // 0.97, 4), that puts the camera near (3, 3.98, -2.46).
  const Vec3 back = math::euler(25, 0, 0) * Vec3{0, 0, -1};
  const Vec3 expected = Vec3{3, 0.97f, 4} + back * 7.13f;
  EXPECT_NEAR(math::distance(r.cam.transform().position(), expected), 0, 1e-3f);

  r.car.transform().setEulerAngles({0, 90, 0});
  r.run();
  const float yaw = r.cam.transform().eulerAngles().y;
  EXPECT_GT(yaw, 0.5f);
  EXPECT_LT(yaw, 60.0f);  // smoothing over 0.3 s: far from 90 after one frame
  r.run(100);
  EXPECT_NEAR(r.cam.transform().eulerAngles().y, 90, 0.5f);

  r.cam.ManViewSet();
  EXPECT_FLOAT_EQ(r.cam.distance, 2.75f);
  EXPECT_FLOAT_EQ(r.cam.height, 1.7f);
  EXPECT_FLOAT_EQ(r.cam.Angle, 18.18f);
  EXPECT_FLOAT_EQ(r.cam.smooth, 0.3f);
}

TEST(VehicleCameraTest, TheOcclusionRayStartsFiveAboveThePivotAndHonoursTheMask) {
  struct Case {
    const char* name;
    float wallHeight;  // centre of a 1 m thick, 1 m tall wall 3 m behind the car
    int mask;
    bool pulledIn;
  };
  // The camera looks down at 25 degrees, so its way back climbs: 3 m behind, the ray from
  // (0, 6, 0) is at 7.4 and the camera's own line from the pivot at 2.4.
  for (const Case& c : {Case{"NoMaskNoRay", 7.4f, 0, false}, Case{"OnTheRay", 7.4f, 1, true},
                        Case{"OnTheLineBelowTheRay", 2.4f, 1, false}, Case{"OtherLayer", 7.4f, 1 << 3, false}}) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.cam.Angle = 25;
    r.cam.height = 1;
    r.cam.distance = 7;
    r.cam.lineOfSightMask = c.mask;
    GameObject& wall = r.world.createObject("Wall");
    wall.transform().setPosition({0, c.wallHeight, -3});
    wall.addComponent<BoxCollider>()->setSize({10, 1, 1});
    r.run();
    const float reach = math::distance(r.cam.transform().position(), Vec3{0, 1, 0});
    if (c.pulledIn) {
      EXPECT_LT(reach, 4.0f);
    } else {
      EXPECT_NEAR(reach, 7, 1e-3f);
    }
  }
}

TEST(VehicleCameraTest, BadSwitchAndUnsetViewpointsSayItOnce) {
  Rig r(2);
  r.cam.Switch = 7;
  r.run(3);
  EXPECT_EQ(r.cam.Switch, 0);
  // Three frames but one line: the first frame puts Switch back to 0, and nothing is wrong after
  // that.
  EXPECT_EQ(r.world.console().countContaining("viewpoint 7 of 2 does not exist; following the target"), 1);
  r.cam.Switch = -1;
  r.run();
  EXPECT_EQ(r.cam.Switch, 0);

  r.cam.cameraSwitchView[0] = Ref<GameObject>();
  // An unset viewpoint must neither move the camera nor send it back to following, so it is placed
  // where neither would put it. The fault lasts through all three frames and is still reported
  // once.
  r.cam.transform().setPosition({1, 2, 3});
  r.cam.Switch = 1;
  r.run(3);
  EXPECT_EQ(r.cam.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(r.world.console().countContaining("viewpoint 1 is not set; the camera stays where it is"), 1);
}

TEST(VehicleCameraTest, LevelFollowsTheStoredQuest) {
  Rig r;
  // The stored value is picked up within a frame, with no call to the camera.
  r.world.prefs().setInt("Quest", 4);
  r.run();
  EXPECT_EQ(r.cam.level, 4);
}

}  // namespace
