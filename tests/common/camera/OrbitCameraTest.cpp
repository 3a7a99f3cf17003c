// The orbit camera's rules: the turn from the mouse or a drag, the zoom limits, the pitch
// clamp, the aim offset, the body turned to the heading, and the pull-in in front of walls.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "common/camera/OrbitCamera.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using common::OrbitCamera;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Holds axes and buttons for as long as they are in its maps (mouse axes included, which
// the input would otherwise clear every frame).
class HeldInput : public InputSource {
 public:
  std::map<std::string, float> axes;
  void feed(Input& input, std::int64_t, double) override {
    for (const auto& [name, value] : axes) input.setAxis(name, value);
  }
};

class OrbitCameraTest : public ::testing::Test {
 protected:
  OrbitCameraTest() {
    auto source = std::make_unique<HeldInput>();
    held = source.get();
    world.input().addSource(std::move(source));
    player.setTag("Player");
  }
  // A camera with no rotation of its own, started: heading and pitch 0.
  OrbitCamera& startedCamera() {
    GameObject& o = world.createObject("MainCamera");
    o.setTag("MainCamera");
    auto* cam = o.addComponent<OrbitCamera>();
    world.step(kFrame);
    return *cam;
  }
  // One frame with these axes held.
  void frameWith(std::map<std::string, float> axes, float dt = kFrame) {
    held->axes = std::move(axes);
    world.step(dt);
    for (const auto& [name, value] : held->axes) world.input().setAxis(name, 0);  // axes other than the mouse's hold
    held->axes.clear();
  }
  Vec3 lookPoint(const OrbitCamera& cam) const { return player.transform().position() + Vec3{0, cam.targetHeight, 0}; }
  float cameraGap(const OrbitCamera& cam) const { return math::distance(cam.transform().position(), lookPoint(cam)); }

  World world;
  HeldInput* held = nullptr;
  GameObject& player = world.createObject("Player");
};

TEST_F(OrbitCameraTest, StartTakesThePlayerItsOwnAnglesAndLocksTheCursor) {
  GameObject& o = world.createObject("MainCamera");
  o.transform().setEulerAngles({30, 90, 0});
  auto* body = o.addComponent<Rigidbody>();
  body->setUseGravity(false);
  auto* cam = o.addComponent<OrbitCamera>();
  world.step(kFrame);

  EXPECT_EQ(cam->target.get(), &player);
  EXPECT_EQ(cam->targetBody.get(), &player);
  EXPECT_NEAR(cam->x, 90, 1e-3);
  EXPECT_NEAR(cam->y, 30, 1e-3);
  EXPECT_TRUE(hasFlag(body->constraints(), RigidbodyConstraints::FreezeRotation));
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
}

TEST_F(OrbitCameraTest, APitchReadBelowTheHorizonStartsAtTheTopLimit) {
  // Angles read back in 0 .. 360: -5 degrees is 355, which the clamp takes to 70.
  GameObject& o = world.createObject("MainCamera");
  o.transform().setEulerAngles({-5, 0, 0});
  auto* cam = o.addComponent<OrbitCamera>();
  world.step(kFrame);
  EXPECT_FLOAT_EQ(cam->y, 70);
}

TEST_F(OrbitCameraTest, WithoutATargetItStaysPut) {
  player.setTag("Untagged");
  OrbitCamera& cam = startedCamera();
  frameWith({{"Mouse X", 1}});
  EXPECT_FALSE(cam.target);
  EXPECT_FLOAT_EQ(cam.x, 0);
  EXPECT_EQ(cam.transform().position(), Vec3(0, 0, 0));
}

TEST_F(OrbitCameraTest, TheMouseTurnsByAFixedStepPerFrame) {
  OrbitCamera& cam = startedCamera();
  cam.y = 20;
  frameWith({{"Mouse X", 1}, {"Mouse Y", 0.5f}});
  EXPECT_FLOAT_EQ(cam.x, 5);        // 1 x 250 x 0.02
  EXPECT_FLOAT_EQ(cam.y, 20 - 1.2f);  // 0.5 x 120 x 0.02
  frameWith({{"Mouse X", 1}}, 0.2f);  // a long frame turns no further
  EXPECT_FLOAT_EQ(cam.x, 10);
  EXPECT_TRUE(math::sameRotation(cam.transform().rotation(), math::euler(cam.y, cam.x, 0)));
}

TEST_F(OrbitCameraTest, PausedTheMouseAndWheelDoNothing) {
  OrbitCamera& cam = startedCamera();
  const Vec3 before = cam.transform().position();
  world.time().setTimeScale(0);
  frameWith({{"Mouse X", 3}, {"Mouse Y", 3}, {"Mouse ScrollWheel", 1}});
  EXPECT_FLOAT_EQ(cam.x, 0);
  EXPECT_FLOAT_EQ(cam.y, 0);
  EXPECT_FLOAT_EQ(cam.distance, 4);
  EXPECT_EQ(cam.transform().position(), before);
}

TEST_F(OrbitCameraTest, AFingerDraggedOverTheScreenTurnsItLikeTheMouse) {
  OrbitCamera& cam = startedCamera();
  cam.y = 20;
  Input& in = world.input();
  in.setMousePosition({100, 100});
  in.setMouseButton(0, true);
  world.step(kFrame);  // the touch lands: no turn yet
  EXPECT_FLOAT_EQ(cam.x, 0);

  in.setMousePosition({120, 95});
  world.step(kFrame);  // 20 pixels right, 5 down: the mouse axes 2 and -0.5
  EXPECT_FLOAT_EQ(cam.x, 10);
  EXPECT_FLOAT_EQ(cam.y, 21.2f);

  in.setMousePosition({140, 95});
  frameWith({{"Mouse X", 1}});  // the mouse, when it moves, has the say
  EXPECT_FLOAT_EQ(cam.x, 15);

  in.setMouseButton(0, false);
  world.step(kFrame);
  in.setMousePosition({300, 300});
  world.step(kFrame);  // the pointer moves without a touch
  EXPECT_FLOAT_EQ(cam.x, 15);

  in.setMouseButton(0, true);
  world.step(kFrame);  // a new touch far away does not jump
  EXPECT_FLOAT_EQ(cam.x, 15);
}

TEST_F(OrbitCameraTest, ADragWhilePausedDoesNotJumpWhenPlayGoesOn) {
  OrbitCamera& cam = startedCamera();
  Input& in = world.input();
  in.setMouseButton(0, true);
  in.setMousePosition({100, 100});
  world.step(kFrame);
  world.time().setTimeScale(0);
  in.setMousePosition({300, 100});
  world.step(kFrame);
  world.time().setTimeScale(1);
  in.setMousePosition({310, 100});
  world.step(kFrame);
  EXPECT_FLOAT_EQ(cam.x, 5);  // only the 10 pixels since play went on
}

TEST_F(OrbitCameraTest, TheWheelZoomsInStepsOfTheDistanceWithinTheLimits) {
  struct Case {
    float start, wheel, expected;
  };
  const Case cases[] = {
      {4, 0.1f, 4 - 0.1f * kFrame * 80 * 4},  // the step is proportional to the distance
      {2, 0.1f, 2 - 0.1f * kFrame * 80 * 2},
      {4, -0.1f, 4 + 0.1f * kFrame * 80 * 4},
      {4, 1, 1},    // never nearer than 1
      {1, 5, 1},
      {4, -1, 6},   // never farther than 6
      {6, -5, 6},
      {0.5f, 0, 1},  // a distance set out of range is taken back in
      {9, 0, 6},
  };
  OrbitCamera& cam = startedCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.start << ", wheel " << c.wheel);
    cam.distance = c.start;
    frameWith({{"Mouse ScrollWheel", c.wheel}});
    EXPECT_NEAR(cam.distance, c.expected, 1e-4);
    EXPECT_NEAR(cameraGap(cam), c.expected, 1e-3);
  }
}

TEST_F(OrbitCameraTest, ThePitchStaysWithinItsLimits) {
  struct Case {
    float start, mouseY, expected;
  };
  const Case cases[] = {
      {0, -100, 70},   // 0 + 240
      {0, 100, -10},   // 0 - 240
      {60, -5, 70},    // 60 + 12
      {-5, 2, -9.8f},  // -5 - 4.8, just inside
      {400, 0, 40},    // wrapped into range first
      {-400, 0, -10},  // -40 after wrapping, below the limit
      {69, 0, 69},
  };
  OrbitCamera& cam = startedCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.start << ", mouse " << c.mouseY);
    cam.y = c.start;
    frameWith({{"Mouse Y", c.mouseY}});
    EXPECT_NEAR(cam.y, c.expected, 1e-4);
    EXPECT_TRUE(math::sameRotation(cam.transform().rotation(), math::euler(c.expected, cam.x, 0)));
  }
}

TEST_F(OrbitCameraTest, TheCameraLooksAtTheTargetFromBehindAndAimsAboveItsView) {
  player.transform().setPosition({3, 0, 5});
  OrbitCamera& cam = startedCamera();
  cam.x = 90;
  cam.y = 30;
  world.step(kFrame);

  const Quat rotation = math::euler(30, 90, 0);
  EXPECT_TRUE(math::sameRotation(cam.aim, math::euler(22, 90, 0)));
  const Vec3 expected = Vec3{3, 1.2f, 5} - rotation * math::kForward * 4.0f;
  EXPECT_NEAR(math::distance(cam.transform().position(), expected), 0, 1e-4);
  EXPECT_NEAR(cam.transform().position().x, 3 - 4 * std::cos(30 * math::kDeg2Rad), 1e-4);  // behind, to the west

  cam.aimAngle = 0;
  world.step(kFrame);
  EXPECT_TRUE(math::sameRotation(cam.aim, cam.transform().rotation()));
}

TEST_F(OrbitCameraTest, ThePlayerFacesTheHeadingOnlyWhileActingOrLockedOn) {
  struct Case {
    const char* what;
    std::map<std::string, float> axes;
    const char* button;
    bool lockOn, turns;
  };
  const Case cases[] = {
      {"standing still", {}, nullptr, false, false},
      {"Fire1 held", {}, "Fire1", false, true},
      {"Fire2 held", {}, "Fire2", false, true},
      {"walking sideways", {{"Horizontal", -0.3f}}, nullptr, false, true},
      {"walking on", {{"Vertical", 1}}, nullptr, false, true},
      {"locked on", {}, nullptr, true, true},
      {"Jump held", {}, "Jump", false, false},
  };
  GameObject& body = world.createObject("Body");
  OrbitCamera& cam = startedCamera();
  cam.targetBody = body;
  cam.x = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body.transform().setRotation(math::identity());
    cam.lockOn = c.lockOn;
    if (c.button) world.input().setButton(c.button, true);
    frameWith(c.axes);
    if (c.button) world.input().setButton(c.button, false);
    EXPECT_TRUE(math::sameRotation(body.transform().rotation(), c.turns ? math::euler(0, 120, 0) : math::identity()));
    EXPECT_TRUE(math::sameRotation(player.transform().rotation(), math::identity())) << "the target is not the body";
  }
}

class OrbitCameraWallTest : public OrbitCameraTest {
 protected:
  // A slab across the line behind the player: its near face 1.9 from the look point.
  GameObject& slab(const std::string& name, const std::string& tag, float z) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition({0, 1.2f, z});
    o.addComponent<BoxCollider>()->setSize({4, 4, 0.2f});
    return o;
  }
  Physics& physics = world.system<Physics>();
};

TEST_F(OrbitCameraWallTest, AWallPullsTheCameraInFrontOfItUntilItIsGone) {
  OrbitCamera& cam = startedCamera();
  GameObject& wall = slab("Wall", "Wall", -2);
  world.step(kFrame);
  EXPECT_NEAR(cameraGap(cam), 1.9f - OrbitCamera::kWallGap, 1e-3);
  EXPECT_NEAR(cam.transform().position().z, -(1.9f - OrbitCamera::kWallGap), 1e-3);
  EXPECT_FLOAT_EQ(cam.distance, 4) << "the distance itself stays";

  wall.setActive(false);
  world.step(kFrame);
  EXPECT_NEAR(cameraGap(cam), 4, 1e-4);
}

TEST_F(OrbitCameraWallTest, OnlyWallsPullTheCameraIn) {
  struct Case {
    const char* what;
    const char* nearTag;  // a slab 1.9 from the look point; null for none
    const char* farTag;   // a slab 2.9 from it; null for none
    float gap;
  };
  const Case cases[] = {
      {"an untagged obstacle", "Untagged", nullptr, 4},
      {"an enemy in the way", "Enemy", nullptr, 4},
      {"a wall", "Wall", nullptr, 1.9f - OrbitCamera::kWallGap},
      {"a wall behind an untagged prop", "Untagged", "Wall", 2.9f - OrbitCamera::kWallGap},
      {"the nearer of two walls", "Wall", "Wall", 1.9f - OrbitCamera::kWallGap},
      {"a wall beyond the camera", nullptr, nullptr, 4},
  };
  OrbitCamera& cam = startedCamera();
  slab("Far away", "Wall", -4.5f);  // behind the camera at distance 4: never in the way
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* nearSlab = c.nearTag ? &slab("Near", c.nearTag, -2) : nullptr;
    GameObject* farSlab = c.farTag ? &slab("Far", c.farTag, -3) : nullptr;
    world.step(kFrame);
    EXPECT_NEAR(cameraGap(cam), c.gap, 1e-3);
    if (nearSlab) world.destroyImmediate(*nearSlab);
    if (farSlab) world.destroyImmediate(*farSlab);
  }
}

}  // namespace
