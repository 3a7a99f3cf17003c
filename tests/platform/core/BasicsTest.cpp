#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

TEST(Random, WholeNumberRanges) {
  Random r(7);
  bool sawLow = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    // The first bound is included and the second is not, so 0 to 4 gives 0, 1, 2 or 3. With 2000
    // draws, both ends are all but certain to turn up.
    int v = r.range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4) << "upper bound excluded";
    sawLow |= v == 0;
    sawTop |= v == 3;
  }
  EXPECT_TRUE(sawLow && sawTop);
  // Equal bounds leave no number in between, and the bound itself comes back.
  EXPECT_EQ(r.range(5, 5), 5);
  for (int i = 0; i < 500; ++i) {
    int v = r.range(5, 2);  // reversed: from 3 up to and including 5
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
  }
}

TEST(Random, RealRangesAreClosedAndSeedsRepeat) {
  Random a(11), b(11);
  for (int i = 0; i < 1000; ++i) {
    float v = a.range(1.0f, 2.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 2.0f);
    // Both generators must draw equally often: one extra draw from either would put the sequences
    // out of step. After the loop only a is used.
    EXPECT_EQ(v, b.range(1.0f, 2.0f));
  }
  EXPECT_EQ(a.range(3.0f, 3.0f), 3.0f);
  float rev = a.range(2.0f, 1.0f);
  EXPECT_TRUE(rev >= 1.0f && rev <= 2.0f);
}

TEST(MathFrame, EulerAnglesAndAxes) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  };
  // A turn of 90 about Y swings forward (+Z) to +X, and 90 about X tips it down to -Y.
  for (Case c : {Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, -90, 0}, {-1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}},
                 Case{{0, 180, 0}, {0, 0, -1}}}) {
    Vec3 f = math::euler(c.euler) * math::kForward;
    EXPECT_NEAR(f.x, c.forward.x, 1e-5f);
    EXPECT_NEAR(f.y, c.forward.y, 1e-5f);
    EXPECT_NEAR(f.z, c.forward.z, 1e-5f);
  }
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 200, 5}, Vec3{0, 359, 0}, Vec3{45, 0, 80}}) {
    Vec3 back = math::toEuler(math::euler(e));
    // Different angle triples can stand for the same rotation, so the rotations are compared and
    // not the numbers. Each angle that comes back must lie from 0 up to but not including 360,
    // which is why -90 reads 270 below.
    EXPECT_TRUE(math::sameRotation(math::euler(back), math::euler(e)));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  EXPECT_NEAR(math::toEuler(math::euler({0, -90, 0})).y, 270.0f, 1e-3f);
  Quat look = math::lookRotation({1, 0, 0});
  EXPECT_NEAR(math::toEuler(look).y, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(math::lerp(0.0f, 10.0f, 2.0f), 10.0f) << "blend factor clamped";
  // -370 is the same direction as -10, which is just the lower limit.
  EXPECT_FLOAT_EQ(math::clampAngle(-370.0f, -10.0f, 70.0f), -10.0f);
  EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
}

TEST(TransformTree, WorldPoseParentsAndDetach) {
  World world;
  GameObject& p = world.createObject("P");
  GameObject& c = world.createObject("C");
  p.transform().setPosition({10, 0, 0});
  p.transform().setEulerAngles({0, 90, 0});
  // With false the child keeps its local values instead of its world pose. The parent's turn of 90
  // about Y carries the local (0, 0, 1) over to +X, so the child ends up at 10 + 1 = 11.
  c.transform().setParent(&p.transform(), false);
  c.transform().setLocalPosition({0, 0, 1});
  Vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 11.0f, 1e-5f);
  EXPECT_NEAR(w.z, 0.0f, 1e-5f);
  EXPECT_EQ(p.transform().child(0), &c.transform());
  EXPECT_EQ(p.transform().child(1), nullptr);
  EXPECT_EQ(p.transform().child(-1), nullptr);
  EXPECT_EQ(p.transform().find("C"), &c.transform());
  EXPECT_EQ(p.transform().find("D"), nullptr);

  c.transform().setParent(nullptr);  // keeps the world pose
  EXPECT_NEAR(c.transform().position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(c.transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(p.transform().childCount(), 0);

  GameObject& m = world.createObject("M");
  m.transform().translate({0, 0, 2});  // local axes: no rotation yet
  m.transform().rotate({0, 90, 0});
  m.transform().translate({0, 0, 1});  // now forward is +X
  EXPECT_NEAR(m.transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(m.transform().position().z, 2.0f, 1e-5f);
  // The object stands at (1, 0, 2), so the target lies straight along +Z and the earlier turn has
  // to be undone.
  m.transform().lookAt(Vec3{1, 0, 10});
  EXPECT_NEAR(m.transform().forward().z, 1.0f, 1e-5f);
}

TEST(InputAxes, KeyboardAxesRampAndSnap) {
  Input in;
  const float dt = 0.1f;
  in.setKey("d", true);
  in.beginFrame(1, 0.1, dt);
  EXPECT_NEAR(in.getAxis("Horizontal"), 0.3f, 1e-5f) << "sensitivity 3 per second";
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 1.0f);
  // Five more frames would bring the axis to 1.8, but it stops at 1. The raw axis was there from
  // the first frame.
  for (int i = 0; i < 5; ++i) in.beginFrame(2 + i, 0, dt);
  EXPECT_EQ(in.getAxis("Horizontal"), 1.0f);
  in.setKey("d", false);
  in.setKey("a", true);
  in.beginFrame(8, 0, dt);
  EXPECT_NEAR(in.getAxis("Horizontal"), -0.3f, 1e-5f) << "snap: reversing starts from 0";
  in.setKey("a", false);
  in.beginFrame(9, 0, dt);
  EXPECT_EQ(in.getAxis("Horizontal"), 0.0f) << "snap: released keys give 0 at once";

  in.setAxisSetup("Slow", {"j", "l", "", "", 3.0f, 3.0f, false});
  in.setKey("l", true);
  // Three frames at 3 per second and 0.1 s each add 0.3 apiece. One frame after the release takes
  // 0.3 away, which leaves 0.6.
  for (int i = 0; i < 3; ++i) in.beginFrame(10 + i, 0, dt);  // up to 0.9
  in.setKey("l", false);
  in.beginFrame(20, 0, dt);
  EXPECT_NEAR(in.getAxis("Slow"), 0.6f, 1e-5f) << "without snap it falls back at gravity 3 per second";
}

TEST(InputButtons, DownAndUpLastOneFrame) {
  Input in;
  in.setButton("attack", true);
  // The change shows as an edge in the frame that begins after it. The next beginFrame clears the
  // edge, while the held state stays until the button is set to false.
  in.beginFrame(1, 0, 0.016f);
  EXPECT_TRUE(in.getButtonDown("attack"));
  EXPECT_TRUE(in.getButton("attack"));
  in.beginFrame(2, 0, 0.016f);
  EXPECT_FALSE(in.getButtonDown("attack"));
  EXPECT_TRUE(in.getButton("attack"));
  in.setButton("attack", false);
  in.beginFrame(3, 0, 0.016f);
  EXPECT_TRUE(in.getButtonUp("attack"));
  in.setMouseButton(0, true);
  in.beginFrame(4, 0, 0.016f);
  EXPECT_TRUE(in.getButtonDown("Fire1")) << "Fire1 is also the left mouse button";
  in.setKey("c", true);
  in.beginFrame(5, 0, 0.016f);
  EXPECT_TRUE(in.getKeyDown("c"));
  EXPECT_FALSE(in.getKeyDown("k"));
}

TEST(Prefs, DefaultsTypesAndDelete) {
  MemoryPrefs p;
  EXPECT_EQ(p.getInt("Quest"), 0);
  EXPECT_EQ(p.getFloat("PlayerX"), 0.0f);
  EXPECT_EQ(p.getString("Name"), "");
  EXPECT_EQ(p.getInt("Quest", 3), 3);
  p.setInt("Quest", 4);
  p.setFloat("PlayerX", 1.5f);
  p.setString("Name", "Tess");
  EXPECT_EQ(p.getInt("Quest"), 4);
  EXPECT_EQ(p.getFloat("PlayerX"), 1.5f);
  EXPECT_EQ(p.getString("Name"), "Tess");
  // The stored 4 is not converted to 4.0: a value is found only through the getter of its own
  // type.
  EXPECT_EQ(p.getFloat("Quest"), 0.0f) << "another type reads the default";
  EXPECT_TRUE(p.hasKey("Quest"));
  p.deleteKey("Quest");
  EXPECT_FALSE(p.hasKey("Quest"));
  EXPECT_TRUE(p.dirty());
}

}  // namespace
