#include "platform/core/Console.h"
#include "platform/view/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/view/Screen.h"

namespace engine {
namespace {

// Half of a 60 degree vertical field of view: at distance d the top edge of the picture is d *
// kTan30 above the centre.
const float kTan30 = std::tan(30.0f * math::kDeg2Rad);
constexpr float kAspect = 1280.0f / 720.0f;

// The default tolerance is meant for pixels; the viewport and direction checks pass a much tighter
// one.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraPriority, ViewIsTheActiveEnabledCameraOfHighestDepthAndMainIsTheFirstTaggedOne) {
  struct Spec {
    float depth;
    bool active = true;
    bool enabled = true;
    std::string tag = "Untagged";
  };
  struct Case {
    const char* what;
    std::vector<Spec> cameras;
    // The index follows creation order, which also decides ties in depth and between several
    // tagged cameras.
    int view;  // index into cameras, -1 for none
    int main;
  };
  // In the "first tagged" case the depths are 3, 0 and 1: the view is camera 0 by depth, yet main
  // is camera 1, because depth plays no part in choosing main.
  const Case cases[] = {
      {"highest depth wins", {{0}, {1}, {-1}}, 1, -1},
      {"a tie goes to the first created", {{2}, {2}, {1}}, 0, -1},
      {"an inactive camera does not count", {{5, false}, {1}}, 1, -1},
      {"a disabled camera does not count", {{5, true, false}, {1}}, 1, -1},
      {"no camera", {}, -1, -1},
      {"main is the first tagged", {{3}, {0, true, true, "MainCamera"}, {1, true, true, "MainCamera"}}, 0, 1},
      {"main skips an inactive one", {{0, false, true, "MainCamera"}, {0, true, true, "MainCamera"}}, 1, 1},
      {"main skips a disabled one", {{0, true, false, "MainCamera"}, {-2, true, true, "MainCamera"}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps cameras of earlier cases from taking part in the choice.
    World world;
    std::vector<Camera*> cams;
    for (const Spec& s : c.cameras) {
      GameObject& o = world.createObject("Camera");
      o.setTag(s.tag);
      Camera* cam = o.addComponent<Camera>();
      cam->depth = s.depth;
      cam->setEnabled(s.enabled);
      o.setActive(s.active);
      cams.push_back(cam);
    }
    EXPECT_EQ(Camera::view(world), c.view < 0 ? nullptr : cams[static_cast<std::size_t>(c.view)]);
    EXPECT_EQ(Camera::main(world), c.main < 0 ? nullptr : cams[static_cast<std::size_t>(c.main)]);
  }
}

TEST(CameraPriority, AtAScreenPointIsTheHighestCameraWhoseRectangleHoldsIt) {
  struct Spec {
    float depth;
    Rect rect;
    bool active = true;
  };
  const Rect whole{0, 0, 1, 1}, corner{0.2f, 0.5f, 0.2f, 0.3f};
  struct Case {
    const char* what;
    std::vector<Spec> cameras;
    Vec2 point;  // pixels from the bottom left of the 1280 x 720 screen
    int at;      // index into cameras, -1 for none
  };
  const Case cases[] = {
      {"inside an inset over the view", {{0, whole}, {0.5f, corner}}, {384, 470}, 1},
      {"beside the inset", {{0, whole}, {0.5f, corner}}, {100, 470}, 0},
      {"an inset under the view is hidden", {{1, whole}, {0.5f, corner}}, {384, 470}, 0},
      {"a hidden inset does not count", {{0, whole}, {0.5f, corner, false}}, {384, 470}, 0},
      {"a tie goes to the first created", {{0, whole}, {0, whole}}, {640, 360}, 0},
      {"no camera draws there", {{0.5f, corner}}, {100, 100}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    std::vector<Camera*> cams;
    for (const Spec& s : c.cameras) {
      GameObject& o = world.createObject("Camera");
      Camera* cam = o.addComponent<Camera>();
      cam->depth = s.depth;
      cam->rect = s.rect;
      o.setActive(s.active);
      cams.push_back(cam);
    }
    EXPECT_EQ(Camera::at(world, c.point), c.at < 0 ? nullptr : cams[static_cast<std::size_t>(c.at)]);
  }
}

// The constructor initialises object from world and camera from object, so the members must stay
// declared in this order.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : object(world.createObject("Main Camera")), camera(*object.addComponent<Camera>()) {}

  World world;
  GameObject& object;
  Camera& camera;
};

TEST_F(CameraTest, WorldToScreenPointMeasuresPixelsFromTheBottomLeftAndDepthAlongForward) {
  struct Case {
    const char* what;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    bool orthographic;
    Rect rect;
    Vec3 world;
    Vec3 screen;
  };
  const Rect full{0, 0, 1, 1};
  // At distance 10 these are half the visible height and width, about 5.77 and 10.26, so a point
  // there lands exactly on the picture's edge.
  const float top = 10 * kTan30, side = 10 * kTan30 * kAspect;
  // The orthographic rows rely on a half height of 5, so y 5 reaches pixel 720 at any depth. In
  // the last row the viewport starts at pixel 640 and is 640 wide, which puts its centre at 960.
  const Case cases[] = {
      {"centre", {0, 0, 0}, {0, 0, 0}, false, full, {0, 0, 10}, {640, 360, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, false, full, {0, top, 10}, {640, 720, 10}},
      {"right edge", {0, 0, 0}, {0, 0, 0}, false, full, {side, 0, 10}, {1280, 360, 10}},
      {"bottom left corner", {0, 0, 0}, {0, 0, 0}, false, full, {-side, -top, 10}, {0, 0, 10}},
      {"behind the camera", {0, 0, 0}, {0, 0, 0}, false, full, {0, 0, -10}, {640, 360, -10}},
      // Turned to +X: its right is -Z.
      {"turned right", {0, 5, 0}, {0, 90, 0}, false, full, {10, 5, -side / 2}, {960, 360, 10}},
      {"looking down", {0, 10, 0}, {90, 0, 0}, false, full, {0, 0, 0}, {640, 360, 10}},
      {"orthographic top", {0, 0, 0}, {0, 0, 0}, true, full, {0, 5, 3}, {640, 720, 3}},
      {"orthographic right", {0, 0, 0}, {0, 0, 0}, true, full, {5 * kAspect / 2, 0, 1}, {960, 360, 1}},
      {"right half of the screen", {0, 0, 0}, {0, 0, 0}, false, {0.5f, 0, 0.5f, 1}, {0, 0, 4}, {960, 360, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The camera is shared by the cases, so each one sets position, angles, projection and
    // rectangle again; otherwise the previous row would leak in.
    object.transform().setPosition(c.cameraPosition);
    object.transform().setEulerAngles(c.cameraEuler);
    camera.orthographic = c.orthographic;
    camera.rect = c.rect;
    expectNear(camera.worldToScreenPoint(c.world), c.screen);
  }
}

TEST_F(CameraTest, RaysAndViewportPointsRoundTrip) {
  // An off-centre position and a turn about two axes, so that a swapped axis or a forgotten offset
  // cannot cancel out.
  object.transform().setPosition({3, 2, -4});
  object.transform().setEulerAngles({20, 130, 0});
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho);
    camera.orthographic = ortho;
    for (Vec2 v : {Vec2{0.5f, 0.5f}, Vec2{0.2f, 0.7f}, Vec2{1, 0}}) {
      const Ray ray = camera.viewportPointToRay(v);
      EXPECT_NEAR(math::length(ray.direction), 1.0f, 1e-5f);
      // Whatever distance is taken along the ray, the point must project back to the viewport
      // point it started from.
      const Vec3 alongRay = camera.worldToViewportPoint(ray.at(5));
      EXPECT_NEAR(alongRay.x, v.x, 1e-4f);
      EXPECT_NEAR(alongRay.y, v.y, 1e-4f);
      // Here z is a depth of 7 along forward, not a distance along the ray, and it has to survive
      // the round trip too.
      expectNear(camera.worldToViewportPoint(camera.viewportToWorldPoint({v.x, v.y, 7})), {v.x, v.y, 7}, 1e-4f);
    }
    const Ray centre = camera.screenPointToRay(Vec2{640, 360});
    expectNear(centre.direction, object.transform().forward(), 1e-5f);
    // Rays start on the near plane, not at the camera's own position.
    expectNear(centre.origin, object.transform().position() + object.transform().forward() * camera.nearClip, 1e-4f);
  }
}

TEST_F(CameraTest, ScreenSizeIsASetting) {
  Screen& screen = world.system<Screen>();
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_EQ(screen.height(), 720);
  EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeLeft);

  screen.setResolution(800, 600);
  // A point straight ahead moves to the new centre, so the camera reads the size at the time of
  // the call.
  expectNear(camera.worldToScreenPoint({0, 0, 5}), {400, 300, 5});
  EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);

  // A zero width, a negative height and a NaN dpi are each refused as a whole: the old values stay
  // and one console line is written.
  screen.setResolution(0, 600);
  screen.setResolution(800, -1);
  screen.setDpi(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(screen.width(), 800);
  EXPECT_EQ(screen.height(), 600);
  EXPECT_GT(screen.dpi(), 0.0f);
  // Exactly three lines also means that the valid change to 800 by 600 wrote none.
  EXPECT_EQ(world.console().lines().size(), 3u);
}

TEST_F(CameraTest, BadSettingsGiveFiniteResults) {
  struct Case {
    const char* what;
    float fov;
    bool orthographic;
    float size;
    Rect rect;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no field of view", 0, false, 5, {0, 0, 1, 1}},
      {"a field of view past 180", 400, false, 5, {0, 0, 1, 1}},
      {"field of view not a number", nan, false, 5, {0, 0, 1, 1}},
      {"no orthographic size", 60, true, 0, {0, 0, 1, 1}},
      {"negative orthographic size", 60, true, -3, {0, 0, 1, 1}},
      {"an empty viewport", 60, false, 5, {0.5f, 0.5f, 0, 0}},
      {"a viewport not a number", 60, false, 5, {nan, 0, nan, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four settings are assigned for each case, so only the one named in its row is out of
    // range.
    camera.fieldOfView = c.fov;
    camera.orthographic = c.orthographic;
    camera.orthographicSize = c.size;
    camera.rect = c.rect;
    // The exact values do not matter here, only that no infinity or NaN comes out.
    EXPECT_TRUE(math::finite(camera.worldToScreenPoint({1, 2, 3})));
    // The camera stands at the origin looking along +Z, so depth is 0 and a plain perspective
    // divide would divide by zero.
    EXPECT_TRUE(math::finite(camera.worldToScreenPoint({1, 2, 0})));  // in the camera's plane
    const Ray ray = camera.screenPointToRay(Vec2{100, 100});
    EXPECT_TRUE(math::finite(ray.origin));
    EXPECT_TRUE(math::finite(ray.direction));
    EXPECT_TRUE(math::finite(camera.viewportToWorldPoint({0.3f, 0.3f, 2})));
  }
}

}  // namespace
}  // namespace engine
