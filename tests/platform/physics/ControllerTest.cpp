#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Walks for `frames` frames at `speed` along `dir`, pressed down as a motor would.
CollisionFlags walk(Scene& s, CharacterController& cc, Vec3 dir, float speed, int frames) {
  CollisionFlags flags = CollisionFlags::None;
  for (int i = 0; i < frames; ++i) {
    flags = cc.move(dir * speed * kStep + Vec3(0, -0.1f, 0));
    s.steps(1);
  }
  return flags;
}

TEST(Controller, FallsOntoTheFloorAndIsGrounded) {
  Scene s;
  s.ground();
  CharacterController& cc = s.controller("Player", {0, 1, 0});
  EXPECT_FALSE(cc.isGrounded());
  CollisionFlags flags = CollisionFlags::None;
  for (int i = 0; i < 20; ++i) flags = cc.move({0, -0.2f, 0});
  EXPECT_EQ(flags, CollisionFlags::Below);
  EXPECT_TRUE(cc.isGrounded());
  // It keeps at most a skin's width above the floor.
  const float y = cc.transform().position().y;
  EXPECT_GE(y, -1e-3f);
  EXPECT_LE(y, cc.skinWidth + 1e-3f);
  // Standing still with the motor's small push down stays grounded.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(hasFlag(cc.move({0, -0.003f, 0}), CollisionFlags::Below));
  EXPECT_FALSE(hasFlag(cc.move({0, 0.5f, 0}), CollisionFlags::Below));
  EXPECT_FALSE(cc.isGrounded());
}

TEST(Controller, SlidesAlongAWall) {
  Scene s;
  s.ground();
  s.box("Wall", {2, 1, 0}, {1, 2, 20});  // its face at x = 1.5
  CharacterController& cc = s.controller("Player", {0, 0, 0});
  std::vector<std::string> touched;
  cc.addHitListener(cc, [&](const ControllerHit& h) { touched.push_back(h.collider->gameObject().name()); });
  const CollisionFlags flags = walk(s, cc, math::normalized({1, 0, 1}), 5, 30);
  const Vec3 p = cc.transform().position();
  EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
  EXPECT_TRUE(hasFlag(flags, CollisionFlags::Below));
  EXPECT_NEAR(p.x, 1.5f - cc.radius() - cc.skinWidth, 0.03f);
  // Along the wall it loses only the part of the move that went into it.
  EXPECT_GT(p.z, 2.0f);
  EXPECT_NE(std::find(touched.begin(), touched.end(), "Wall"), touched.end());
  EXPECT_NE(std::find(touched.begin(), touched.end(), "Ground"), touched.end());
}

// Walls met one after the other: caught in a corner it stops a skin from both; between walls
// that leave a way on (a corridor, a wide corner) it keeps sliding.
struct Wall {
  Vec3 centre;
  Vec3 size;
  float yaw;  // degrees about the vertical
};
struct CornerCase {
  const char* name;
  std::vector<Wall> walls;
  Vec3 start;
  Vec3 dir;
  int frames;
  Vec3 near;  // where it ends, or, with `along` set, what its end's x + z must be near
  bool along;
};
class ControllerCorner : public testing::TestWithParam<CornerCase> {};

TEST_P(ControllerCorner, StopsOnlyWhereNoWayIsLeft) {
  const CornerCase& c = GetParam();
  Scene s;
  s.ground();
  for (const Wall& w : c.walls)
    s.box("Wall", w.centre, w.size).transform().setRotation(glm::angleAxis(glm::radians(w.yaw), Vec3(0, 1, 0)));
  CharacterController& cc = s.controller("Player", c.start);
  walk(s, cc, math::normalized(c.dir), 5, c.frames);
  const Vec3 p = cc.transform().position();
  if (c.along) {
    EXPECT_NEAR(p.x + p.z, c.near.x, 0.05f);
    EXPECT_LT(p.x, c.near.z);
  } else {
    EXPECT_NEAR(p.x, c.near.x, 0.03f);
    EXPECT_NEAR(p.z, c.near.z, 0.03f);
  }
}

// Faces at x = 1.5 and z = 1.5 (the square corner), x = +-0.6 (the corridor), and for the
// wide corner x = 1.5 below z = 3 and then x + z = 4.5, turning 45 degrees away.
constexpr float kOff = 0.5f + 0.08f;  // radius and skin
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerCorner,
    testing::Values(CornerCase{"square_corner", {{{2, 1, 0}, {1, 2, 20}, 0}, {{0, 1, 2}, {20, 2, 1}, 0}}, {0, 0, 0}, {1, 0, 1}, 30,
                               {1.5f - kOff, 0, 1.5f - kOff}, false},
                    CornerCase{"corridor", {{{1.1f, 1, 0}, {1, 2, 40}, 0}, {{-1.1f, 1, 0}, {1, 2, 40}, 0}}, {0, 0, -5}, {1, 0, 1}, 30,
                               {0.6f - kOff, 0, -5 + 3 / std::sqrt(2.0f)}, false},
                    CornerCase{"wide_corner", {{{2, 1, 0}, {1, 2, 20}, 0}, {{1.854f, 1, 3.354f}, {10, 2, 1}, 45}}, {0.8f, 0, -3},
                               {0.3f, 0, 1}, 110, {4.5f - kOff * std::sqrt(2.0f), 0, 0}, true}),
    [](const auto& param) { return std::string(param.param.name); });

struct StepCase {
  const char* name;
  float stepHeight;
  bool climbs;
};

class ControllerStep : public testing::TestWithParam<StepCase> {};

TEST_P(ControllerStep, ClimbsOnlyStepsUpToTheOffset) {
  const StepCase& sc = GetParam();
  Scene s;
  s.ground();
  s.box("Step", {0, sc.stepHeight / 2, 3}, {4, sc.stepHeight, 2});  // from z = 2 to 4
  CharacterController& cc = s.controller("Player", {0, 0, 0});
  cc.move({0, -0.1f, 0});
  walk(s, cc, {0, 0, 1}, 3, 60);
  const Vec3 p = cc.transform().position();
  if (sc.climbs) {
    EXPECT_GT(p.z, 2.5f);
    EXPECT_NEAR(p.y, sc.stepHeight, cc.skinWidth + 0.01f);
  } else {
    // Against the step's face or its edge, within a skin.
    EXPECT_LT(p.z, 2 - cc.radius() + 0.02f);
    EXPECT_GT(p.z, 2 - cc.radius() - cc.skinWidth - 0.02f);
    EXPECT_LT(p.y, cc.skinWidth + 0.01f);
  }
  EXPECT_TRUE(cc.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Controller, ControllerStep,
                         testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"AtTheOffset", 0.29f, true},
                                         StepCase{"Higher", 0.45f, false}, StepCase{"Wall", 1.5f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Controller, DoesNotWalkUpSlopesSteeperThanTheLimit) {
  for (float degrees : {30.0f, 60.0f}) {
    Scene s;
    s.ground();
    BoxCollider& ramp = s.box("Ramp", {0, 0, 4}, {4, 0.2f, 8});
    ramp.transform().setEulerAngles({-degrees, 0, 0});  // rises toward +z
    CharacterController& cc = s.controller("Player", {0, 0, 2.5f});
    cc.move({0, -0.1f, 0});
    walk(s, cc, {0, 0, 1}, 3, 60);
    if (degrees < cc.slopeLimit)
      EXPECT_GT(cc.transform().position().y, 1.0f) << degrees;
    else
      EXPECT_LT(cc.transform().position().y, 0.5f) << degrees;
  }
}

TEST(Controller, StaysOnTheGroundWalkingDownSlopesAndSteps) {
  Scene s;
  s.ground();
  BoxCollider& ramp = s.box("Ramp", {0, 0, 4}, {4, 0.2f, 8});
  ramp.transform().setEulerAngles({-30, 0, 0});
  s.box("Landing", {0, 1.95f, 9}, {4, 0.5f, 3});  // top at 2.2, a small step above the ramp's top end
  CharacterController& cc = s.controller("Player", {0, 3, 9});
  cc.move({0, -1, 0});
  ASSERT_TRUE(cc.isGrounded());
  int airborne = 0;
  for (int i = 0; i < 60; ++i) {
    cc.move({0, -0.003f, -3 * kStep});  // the small push a motor gives on the ground
    airborne += !cc.isGrounded();
    s.steps(1);
  }
  EXPECT_LT(cc.transform().position().z, 6);
  EXPECT_EQ(airborne, 0);
}

// One long move meets what lies at its far end, whatever kind of shape, in any direction:
// it stops a skin short of it, also of what lies just within a skin past its end.
struct FarCase {
  const char* name;
  Vec3 motion;
  Vec3 obstacle;  // centre of a unit shape
  bool sphere;
  float expectedAlong;  // where the controller's position ends along the move's axis
};
class ControllerFarMove : public ::testing::TestWithParam<FarCase> {};

TEST_P(ControllerFarMove, StopsAtWhatTheMoveReaches) {
  const FarCase& c = GetParam();
  SCOPED_TRACE(c.name);
  Scene s;
  if (c.sphere)
    s.sphere("Thing", c.obstacle);
  else
    s.box("Thing", c.obstacle);
  s.controller("Other", {c.obstacle.x, c.obstacle.y - 1, c.obstacle.z + 30});  // far away, not met
  CharacterController& cc = s.controller("Player", {0, 0, 0});
  s.steps(1);
  const CollisionFlags flags = cc.move(c.motion);
  EXPECT_NE(flags, CollisionFlags::None);
  const Vec3 dir = glm::normalize(c.motion);
  EXPECT_NEAR(glm::dot(cc.transform().position(), dir), c.expectedAlong, 0.02f);
}

// The capsule: radius 0.5, from y 0 to 2 of its object; the shapes are a unit across.
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerFarMove,
    ::testing::Values(FarCase{"box ahead", {0, 0, 8}, {0, 1, 6}, false, 6 - 0.5f - 0.5f - 0.08f},
                      FarCase{"sphere ahead", {0, 0, 8}, {0, 1, 6}, true, 6 - 0.5f - 0.5f - 0.08f},
                      FarCase{"box to the side", {-7, 0, 0}, {-5, 1, 0}, false, 5 - 0.5f - 0.5f - 0.08f},
                      FarCase{"box above", {0, 6, 0}, {0, 6.5f, 0}, false, 6 - 2 - 0.08f},
                      FarCase{"sphere below", {0, -6, 0}, {0, -4.5f, 0}, true, 4 - 0.08f},
                      FarCase{"box a little past the end", {0, 0, 4.95f}, {0, 1, 6}, false, 6 - 0.5f - 0.5f - 0.08f},
                      FarCase{"box a little above the rise", {0, 3.95f, 0}, {0, 6.5f, 0}, false, 6 - 2 - 0.08f},
                      FarCase{"sphere a little below the fall", {0, -3.95f, 0}, {0, -4.5f, 0}, true, 4 - 0.08f}),
    [](const auto& param) {
      std::string n = param.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// Falling straight down beside a unit box resting on the floor: it lands on the box where
// its rim overlaps the box from above, even by a little or only over a corner, and passes it
// down to the floor where it keeps clear of it, even by a hair.
struct BesideCase {
  const char* name;
  float x;  // of the controller; the box stands at the origin
  Vec3 turn;  // degrees about x, y and z
  bool meets;  // lands on it falling, meets it walking past
};
class ControllerBeside : public testing::TestWithParam<BesideCase> {};

TEST_P(ControllerBeside, LandsOnlyOnABoxItsRimIsOver) {
  const BesideCase& c = GetParam();
  Scene s;
  s.ground();
  s.box("Box", {0, 0.5f, 0}).transform().setRotation(Quat(glm::radians(c.turn)));
  CharacterController& cc = s.controller("Player", {c.x, 3, 0});
  for (int i = 0; i < 40; ++i) cc.move({0, -0.2f, 0});
  EXPECT_TRUE(cc.isGrounded());
  const float y = cc.transform().position().y;
  if (c.meets)
    EXPECT_GT(y, 0.4f);
  else
    EXPECT_LE(y, cc.skinWidth + 1e-3f);
}

// The box's face is 0.5 from its centre, a corner 0.71 when turned 45 degrees about y; the
// controller's radius is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerBeside,
    testing::Values(BesideCase{"over_the_top", 0.5f, {0, 0, 0}, true}, BesideCase{"rim_just_over", 0.99f, {0, 0, 0}, true},
                    BesideCase{"a_hair_away", 1.005f, {0, 0, 0}, false}, BesideCase{"clear", 1.107f, {0, 0, 0}, false},
                    BesideCase{"over_a_corner", 1.107f, {0, 45, 0}, true}, BesideCase{"past_a_corner", 1.22f, {0, 45, 0}, false},
                    BesideCase{"over_a_tilted_edge", 1.1f, {0, 30, 40}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Walking along z past the same box: it meets the box only where its rim overlaps the box's
// way, and passes by it untouched where it keeps clear, even by a hair.
TEST_P(ControllerBeside, WalkingPastMeetsOnlyABoxInItsWay) {
  const BesideCase& c = GetParam();
  Scene s;
  s.ground();
  s.box("Box", {0, 0.5f, 0}).transform().setRotation(Quat(glm::radians(c.turn)));
  CharacterController& cc = s.controller("Player", {c.x, 0, -3});
  bool met = false;
  cc.addHitListener(cc, [&](const ControllerHit& h) { met = met || h.collider->gameObject().name() == "Box"; });
  walk(s, cc, {0, 0, 1}, 5, 60);
  EXPECT_EQ(met, c.meets);
  if (!c.meets) {
    EXPECT_NEAR(cc.transform().position().z, 3, 0.02f);
  }
}

// A box standing on a face is met exactly, as Bullet meets one tilted a few thousandths of a
// radian off (which moves its faces by millimetres): walking into a face, an edge or a corner,
// sliding along, landing on top, the two walks go the same way, within the millimetres
// Bullet's iterative sweeps stop short by at each slide.
struct StandingCase {
  const char* name;
  Vec3 turn;  // degrees about x, y and z: which face it stands on, and its heading
  Vec3 start;
  Vec3 move;  // a frame's
};
class ControllerStanding : public testing::TestWithParam<StandingCase> {};

TEST_P(ControllerStanding, IsMetAsBulletMeetsABoxAHairOffUpright) {
  const StandingCase& c = GetParam();
  auto walkPast = [&](float tilt) {
    Scene s;
    s.ground();
    BoxCollider& box = s.box("Box", {0, 0, 0}, {2, 1.6f, 1});
    box.transform().setRotation(Quat(Vec3(tilt, 0, 0.7f * tilt)) * Quat(glm::radians(c.turn)));
    // Standing on the ground, whichever face is down.
    box.transform().setPosition({0, box.bounds().extents.y, 0});
    CharacterController& cc = s.controller("Player", c.start);
    std::vector<Vec3> path;
    for (int i = 0; i < 50; ++i) {
      cc.move(c.move);
      path.push_back(cc.transform().position());
    }
    return path;
  };
  const std::vector<Vec3> exact = walkPast(0), bullet = walkPast(3e-3f);
  for (std::size_t i = 0; i < exact.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_NEAR(exact[i].x, bullet[i].x, 2e-2f);
    EXPECT_NEAR(exact[i].y, bullet[i].y, 2e-2f);
    EXPECT_NEAR(exact[i].z, bullet[i].z, 2e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controller, ControllerStanding,
    testing::Values(StandingCase{"into_a_face", {0, 0, 0}, {-3, 0, 0.2f}, {0.1f, -0.1f, 0}},
                    StandingCase{"into_a_turned_face", {0, 37, 0}, {-3, 0, 0.3f}, {0.1f, -0.1f, 0}},
                    StandingCase{"into_an_edge", {0, 45, 0}, {-3, 0, -3}, {0.08f, -0.1f, 0.08f}},
                    StandingCase{"along_a_tall_box", {0, 0, 90}, {-1.2f, 0, -3}, {0.02f, -0.1f, 0.1f}},
                    StandingCase{"into_a_corner_of_a_box_on_its_end", {90, 20, 0}, {-2.5f, 0, -2}, {0.1f, -0.1f, 0.07f}},
                    StandingCase{"onto_the_top", {0, 25, 0}, {0.4f, 4, 0.1f}, {0, -0.15f, 0}},
                    StandingCase{"onto_an_edge_of_the_top", {0, 0, 0}, {1.35f, 4, 0}, {0, -0.15f, 0}},
                    StandingCase{"over_the_side_onto_the_top", {0, 0, 0}, {-3, 2.2f, 0}, {0.1f, -0.02f, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Controller, ResizedWhilePlaying) {
  Scene s;
  s.ground();
  s.box("Wall", {3, 1, 0}, {1, 2, 4});  // face at x = 2.5
  CharacterController& cc = s.controller("Player", {0, 0, 0});
  walk(s, cc, {1, 0, 0}, 5, 30);
  EXPECT_NEAR(cc.transform().position().x, 2.5f - 0.5f - cc.skinWidth, 0.03f);

  // A wider capsule stands further from the wall; a taller one is hit higher up.
  cc.setRadius(1);
  cc.setHeight(4);
  cc.setCenter({0, 2, 0});
  walk(s, cc, {1, 0, 0}, 5, 10);
  EXPECT_NEAR(cc.transform().position().x, 2.5f - 1 - cc.skinWidth, 0.03f);
  RaycastHit hit;
  ASSERT_TRUE(s.physics.raycast({cc.transform().position().x, 10, 0}, {0, -1, 0}, 20, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &cc);
  EXPECT_NEAR(hit.point.y, cc.transform().position().y + 4, 0.02f);

  // Grown down into the floor, the next move stands it back on top of it.
  cc.setCenter({0, 0, 0});
  cc.move({0, -0.01f, 0});
  EXPECT_NEAR(cc.transform().position().y, 2, cc.skinWidth + 0.02f);
  EXPECT_TRUE(cc.isGrounded());
}

TEST(Controller, SettingThePositionTeleports) {
  Scene s;
  s.ground();
  CharacterController& cc = s.controller("Player", {0, 0, 0});
  walk(s, cc, {1, 0, 0}, 1, 5);
  cc.transform().setPosition({20, 0, 5});
  walk(s, cc, {1, 0, 0}, 1, 5);
  EXPECT_NEAR(cc.transform().position().x, 20.1f, 0.01f);
  EXPECT_NEAR(cc.transform().position().z, 5, 1e-4f);
}

// A controller standing clear, then overlapping something that came, moved onto it or that it
// was moved into: its next move starts by getting out, to a skin's width.
enum class Overlap { BoxPlaced, BoxMoved, MovedIntoBox, ControllerMoved };
struct OverlapCase {
  const char* name;
  Overlap how;
};
class ControllerPushedOut : public testing::TestWithParam<OverlapCase> {};

TEST_P(ControllerPushedOut, AMoveStartingInsideSomethingNewEndsOutsideIt) {
  const Overlap how = GetParam().how;
  Scene s;
  s.ground();
  CharacterController& cc = s.controller("Player", {how == Overlap::MovedIntoBox ? -3.0f : 0.0f, 0, 0});
  BoxCollider* box = how == Overlap::BoxMoved || how == Overlap::MovedIntoBox ? &s.box("Crate", {how == Overlap::BoxMoved ? 5.0f : 0.6f, 1, 0}) : nullptr;
  CharacterController* other = how == Overlap::ControllerMoved ? &s.controller("Other", {5, 0, 0}) : nullptr;
  walk(s, cc, {0, 0, 0}, 0, 5);
  if (other) other->move({0, -0.1f, 0});
  // What it will overlap, 0.4 into it from +x.
  switch (how) {
    case Overlap::BoxPlaced: s.box("Crate", {0.6f, 1, 0}); break;
    case Overlap::BoxMoved: box->transform().setPosition({0.6f, 1, 0}); break;
    case Overlap::MovedIntoBox: cc.transform().setPosition({0, 0, 0}); break;
    case Overlap::ControllerMoved: other->transform().setPosition({0.6f, other->transform().position().y, 0}); break;
  }
  s.steps(1);
  cc.move({0, -0.1f, 0});
  // The box's face and the other controller's side are 0.1 from the origin.
  EXPECT_NEAR(cc.transform().position().x, 0.1f - cc.radius() - cc.skinWidth, 0.02f);
  EXPECT_NEAR(cc.transform().position().z, 0, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Controller, ControllerPushedOut,
                         testing::Values(OverlapCase{"box_placed", Overlap::BoxPlaced}, OverlapCase{"box_moved", Overlap::BoxMoved},
                                         OverlapCase{"moved_into_a_box", Overlap::MovedIntoBox},
                                         OverlapCase{"controller_moved", Overlap::ControllerMoved}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Controller, BlockedByBodiesAndOtherControllersUnlessIgnored) {
  Scene s;
  s.ground();
  CharacterController& player = s.controller("Player", {0, 0, 0});
  CharacterController& ally = s.controller("Ally", {3, 0, 0});
  walk(s, player, {1, 0, 0}, 5, 30);
  EXPECT_NEAR(player.transform().position().x, 2 - player.skinWidth, 0.03f);

  s.physics.ignoreCollision(player, ally);
  walk(s, player, {1, 0, 0}, 5, 30);
  EXPECT_GT(player.transform().position().x, 4);
}

// A crowd spawned in one spot: each pushes itself out of the others and they part, standing
// on the floor, in about the time a crowd standing apart takes.
TEST(Controller, CrowdInsideEachOtherParts) {
  Scene s;
  s.ground();
  std::vector<CharacterController*> crowd;
  for (int i = 0; i < 500; ++i)
    crowd.push_back(&s.controller("Walker" + std::to_string(i), {(i % 7) * 0.01f, 0, (i % 5) * 0.01f}));
  for (int frame = 0; frame < 30; ++frame) {
    for (CharacterController* cc : crowd) cc->move({0, -0.1f, 0});
    s.steps(1);
  }
  float farthest = 0;
  for (CharacterController* cc : crowd) {
    const Vec3 p = cc->transform().position();
    ASSERT_TRUE(math::finite(p));
    EXPECT_GE(p.y, -1e-3f);
    farthest = std::max(farthest, glm::length(Vec3(p.x, 0, p.z)));
  }
  EXPECT_GT(farthest, 5.0f);
}

TEST(Controller, SimpleMoveFallsAndWalks) {
  Scene s;
  s.ground();
  CharacterController& cc = s.controller("Player", {0, 3, 0});
  bool grounded = false;
  int frames = 0;
  for (; frames < 100 && !grounded; ++frames) {
    grounded = cc.simpleMove({2, 50, 0});  // the y is ignored
    s.steps(1);
  }
  EXPECT_TRUE(grounded);
  // Falling 3 m takes about 0.78 s.
  EXPECT_NEAR(frames * kStep, 0.78f, 0.1f);
  EXPECT_NEAR(cc.transform().position().x, frames * kStep * 2, 0.05f);
  EXPECT_NEAR(cc.velocity().x, 2, 0.01f);
}

TEST(Controller, OutOfTheWorldItDoesNothing) {
  Scene s;
  CharacterController& cc = s.controller("Player", {0, 0, 0});
  cc.setEnabled(false);
  EXPECT_EQ(cc.move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(cc.transform().position(), Vec3(0, 0, 0));
}

TEST(Controller, HitListenersEndWithTheirOwner) {
  Scene s;
  s.ground();
  CharacterController& cc = s.controller("Player", {0, 0, 0});
  GameObject& listener = s.object("Listener", {0, 0, 0});
  int hits = 0;
  const int id = cc.addHitListener(*listener.addComponent<ContactLog>(), [&](const ControllerHit&) { ++hits; });
  cc.move({0, -0.1f, 0});
  EXPECT_EQ(hits, 1);
  s.world.destroy(listener);
  s.steps(1);
  cc.move({0, -0.1f, 0});
  EXPECT_EQ(hits, 1);
  cc.removeHitListener(id);  // harmless once gone
}

// Controllers put in one spot, each inside every other: the moves of a frame take turns past
// a bounded amount of work, and the crowd still comes apart.
TEST(Controller, APackedCrowdTakesTurnsAndComesApart) {
  Scene s;
  s.ground();
  std::vector<CharacterController*> crowd;
  for (int i = 0; i < 300; ++i)
    crowd.push_back(&s.controller("Packed" + std::to_string(i),
                                  {static_cast<float>(i % 7) * 0.01f, 0, static_cast<float>(i % 5) * 0.01f}));
  s.steps(1);
  auto frame = [&] {
    int moved = 0;
    for (CharacterController* cc : crowd) {
      const Vec3 before = cc->transform().position();
      cc->move({0, -0.1f, 0});
      moved += cc->transform().position() != before;
    }
    s.steps(1);
    return moved;
  };
  const int first = frame();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 300) << "past the frame's work the others wait their turn";
  EXPECT_EQ(s.world.console().countContaining("is one of a crowd packed inside each other"), 1);
  for (int i = 0; i < 120; ++i) frame();
  float closest = 1e9f;
  for (std::size_t a = 0; a < crowd.size(); ++a)
    for (std::size_t b = a + 1; b < crowd.size(); ++b) {
      const Vec3 d = crowd[a]->transform().position() - crowd[b]->transform().position();
      closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
    }
  EXPECT_GT(closest, 0.5f) << "no longer inside each other";
  EXPECT_EQ(s.world.console().countContaining("is one of a crowd packed inside each other"), 1);
}

TEST(Controller, ASpreadCrowdNeverWaits) {
  Scene s;
  s.ground();
  std::vector<CharacterController*> crowd;
  for (int i = 0; i < 400; ++i)
    crowd.push_back(&s.controller("Spread" + std::to_string(i),
                                  {static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 3}));
  s.steps(1);
  for (int f = 0; f < 5; ++f) {
    int moved = 0;
    for (CharacterController* cc : crowd) {
      const Vec3 before = cc->transform().position();
      cc->move({0.05f, -0.1f, 0});
      moved += cc->transform().position() != before;
    }
    EXPECT_EQ(moved, 400);
    s.steps(1);
  }
  EXPECT_FALSE(s.said("packed inside each other"));
}

}  // namespace
}  // namespace physics_test
