#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Boxes along +x at 2, 4 and 6 (faces at 1.5, 3.5, 5.5), on layers 0, 3 and 5; the middle
// one a trigger.
struct Row : Scene {
  Row() {
    // Near gets no setLayer call, so the layer 0 cases rely on the layer a new object starts with.
    box("Near", {2, 0, 0});
    box("Middle", {4, 0, 0}, {1, 1, 1}, true).gameObject().setLayer(3);
    box("Far", {6, 0, 0}).gameObject().setLayer(5);
  }
};

struct RayCase {
  const char* name;
  float length;
  // Bit n selects layer n: 1 << 3 is 8 and selects Middle alone, and 0 selects nothing.
  int mask;
  QueryTriggers triggers;
  const char* hit;  // null: none
  // Read only when a hit is expected, so the null cases leave it at 0.
  float distance;
};

class Raycast : public testing::TestWithParam<RayCase> {};

TEST_P(Raycast, MasksAndLengths) {
  const RayCase& rc = GetParam();
  Row s;
  RaycastHit hit;
  const bool found = s.physics.raycast({0, 0, 0}, {1, 0, 0}, rc.length, rc.mask, hit, rc.triggers);
  ASSERT_EQ(found, rc.hit != nullptr);
  // The overload without a RaycastHit has to give the same answer, on a miss as well.
  EXPECT_EQ(s.physics.raycast(Ray{{0, 0, 0}, {1, 0, 0}}, rc.length, rc.mask, rc.triggers), found);
  if (!found) return;
  EXPECT_EQ(hit.gameObject()->name(), rc.hit);
  EXPECT_NEAR(hit.distance, rc.distance, 1e-3f);
  // The ray starts at the origin along +x, so the x of the hit point equals the distance.
  EXPECT_NEAR(hit.point.x, rc.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
}

// Lengths 1.4 and 1.6 bracket the first face at 1.5. For layers 3 and 5 the mask is 8 + 32 = 40;
// it admits Middle and Far, and ignoring triggers then drops Middle, leaving Far at 5.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, Raycast,
    testing::Values(RayCase{"Everything", Physics::kInfinity, Physics::kAllLayers, QueryTriggers::Collide, "Near", 1.5f},
                    RayCase{"TooShort", 1.4f, Physics::kAllLayers, QueryTriggers::Collide, nullptr, 0},
                    RayCase{"JustLongEnough", 1.6f, Physics::kAllLayers, QueryTriggers::Collide, "Near", 1.5f},
                    RayCase{"Layer3", 100, 1 << 3, QueryTriggers::Collide, "Middle", 3.5f},
                    RayCase{"Layer3WithoutTriggers", 100, 1 << 3, QueryTriggers::Ignore, nullptr, 0},
                    RayCase{"Layers3And5NoTriggers", 100, (1 << 3) | (1 << 5), QueryTriggers::Ignore, "Far", 5.5f},
                    RayCase{"NothingSelected", 100, 0, QueryTriggers::Collide, nullptr, 0},
                    RayCase{"OtherLayers", 100, ~((1 << 0) | (1 << 3) | (1 << 5)), QueryTriggers::Collide, nullptr, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Physics, RaycastAllIsNearestFirst) {
  Row s;
  std::vector<std::string> names;
  // Shot from the far end, the order by distance (3.5, 5.5, 7.5) is the reverse of the creation
  // order, so a list in creation order would fail. Middle is expected too, so triggers count by
  // default.
  for (const RaycastHit& h : s.physics.raycastAll(Ray{{10, 0, 0}, {-1, 0, 0}})) names.push_back(h.gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Far", "Middle", "Near"}));
}

TEST(Physics, LongRaysFindFarColliders) {
  for (float near : {7.9f, 8.2f, 40.0f, 299.5f}) {  // across and between the stretches a ray is tested in
    Scene s;
    // A unit box centred half a unit further on puts its front face exactly at `near`.
    s.box("Far", {0, 0, near + 0.5f});
    s.ground(-1);
    RaycastHit hit;
    ASSERT_TRUE(s.physics.raycast(Ray{{0, 0, 0}, {0, 0, 1}}, Physics::kInfinity, Physics::kAllLayers, hit)) << near;
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    // The tolerance grows with the distance: 0.008 at 7.9, about 0.3 at 299.5.
    EXPECT_NEAR(hit.distance, near, 1e-3f * near);
    // Down at the ground, which nothing stands in front of.
    ASSERT_TRUE(s.physics.raycast({0, 9, -5}, math::normalized({0, -1, -1}), 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    // From y = 9 down to the ground at -1 is 10 units, and at 45 degrees the path is 10 * sqrt(2),
    // about 14.14. The ray heads to -z, away from the box.
    EXPECT_NEAR(hit.distance, 10 * std::sqrt(2.0f), 1e-3f);
  }
}

TEST(Physics, RayFromInsideAColliderPassesIt) {
  Row s;
  RaycastHit hit;
  // The start is the centre of Near, whose far face at 2.5 must not count as a hit.
  ASSERT_TRUE(s.physics.raycast({2, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Middle");
}

TEST(Physics, LinecastBetweenTwoPoints) {
  Row s;
  RaycastHit hit;
  EXPECT_FALSE(s.physics.linecast({0, 0, 0}, {1.4f, 0, 0}));
  ASSERT_TRUE(s.physics.linecast({0, 0, 0}, {10, 0, 0}, 1 << 5, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
  // At y = 2 the line passes over the boxes, whose tops are at 0.5.
  EXPECT_FALSE(s.physics.linecast({0, 2, 0}, {10, 2, 0}));
  EXPECT_FALSE(s.physics.linecast({3, 0, 0}, {3, 0, 0}));  // no length
}

TEST(Physics, RaysSeeCollidersAddedThisFrameAndNotHiddenOnes) {
  Scene s;
  BoxCollider& box = s.box("New", {0, 0, 3});
  // No step runs between these changes and the queries, so adding and hiding must both take effect
  // immediately.
  EXPECT_TRUE(s.physics.raycast({0, 0, 0}, {0, 0, 1}));
  box.gameObject().setActive(false);
  EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(Physics, RaysFindTheChildColliderOfACompoundBody) {
  Scene s;
  GameObject& car = s.object("Car", {0, 0, 0});
  Rigidbody& rb = *car.addComponent<Rigidbody>();
  rb.setKinematic(true);
  for (float z : {-1.0f, 1.0f}) {
    GameObject& part = s.world.createObject(z < 0 ? "Back" : "Front");
    part.transform().setParent(&car.transform(), false);
    part.transform().setLocalPosition({0, 0, z});
    part.addComponent<BoxCollider>();
  }
  RaycastHit hit;
  ASSERT_TRUE(s.physics.raycast({0, 0, 10}, {0, 0, -1}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Front");
  EXPECT_EQ(hit.rigidbody(), &rb);
  ASSERT_TRUE(s.physics.raycast({0, 0, -10}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Back");
}

TEST(Physics, OverlapSphereIsInDistanceThenCreationOrder) {
  Scene s;
  s.sphere("Far", {0, 0, 6});
  s.box("Touching", {0, 0, 3.4f});   // its face 2.9 from the centre
  s.sphere("Tie A", {0, 0, -2});     // surface 1.5 away
  s.sphere("Inside", {0, 0, 0.2f});  // the centre is in it: 0
  s.sphere("Tie B", {2, 0, 0});      // surface 1.5 away, created after Tie A
  s.sphere("Hidden", {1, 0, 0}).gameObject().setActive(false);
  // Its near face is 0.5 away, which puts it second although it was created last.
  s.box("Zone", {0, 0, -1}, {1, 1, 1}, true).gameObject().setLayer(2);
  s.steps(1);

  auto names = [&](int mask, QueryTriggers t) {
    std::vector<std::string> out;
    for (Collider* c : s.physics.overlapSphere({0, 0, 0}, 3, mask, t)) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(Physics::kAllLayers, QueryTriggers::Collide),
            (std::vector<std::string>{"Inside", "Zone", "Tie A", "Tie B", "Touching"}));
  EXPECT_EQ(names(Physics::kAllLayers, QueryTriggers::Ignore),
            (std::vector<std::string>{"Inside", "Tie A", "Tie B", "Touching"}));
  EXPECT_EQ(names(1 << 2, QueryTriggers::Collide), (std::vector<std::string>{"Zone"}));
  // An empty mask or a negative radius gives an empty list.
  EXPECT_TRUE(s.physics.overlapSphere({0, 0, 0}, 3, 0).empty());
  EXPECT_TRUE(s.physics.overlapSphere({0, 0, 0}, -1).empty());
}

// Asked of a list, the query answers as the whole query filtered to that list: same
// colliders, same order, nothing hidden, disabled or out of reach.
TEST(Physics, OverlapSphereAmongAListAnswersAsTheWholeQueryFiltered) {
  Scene s;
  std::vector<Collider*> all;
  all.push_back(&s.sphere("Far", {0, 0, 6}));
  all.push_back(&s.box("Touching", {0, 0, 3.4f}));
  all.push_back(&s.sphere("Tie A", {0, 0, -2}));
  all.push_back(&s.sphere("Inside", {0, 0, 0.2f}));
  all.push_back(&s.sphere("Tie B", {2, 0, 0}));
  all.push_back(&s.sphere("Hidden", {1, 0, 0}));
  all.back()->gameObject().setActive(false);
  all.push_back(&s.sphere("Off", {0, 1, 0}));
  all.back()->setEnabled(false);
  all.push_back(&s.box("Zone", {0, 0, -1}, {1, 1, 1}, true));
  SphereCollider& rider = s.sphere("Rider", {-1, 0, 0});
  s.body(rider);
  all.push_back(&rider);
  s.steps(1);
  const std::vector<Collider*> whole = s.physics.overlapSphere({0, 0, 0}, 3);
  for (std::size_t skip = 0; skip <= all.size(); ++skip) {
    SCOPED_TRACE("without list entry " + std::to_string(skip));
    std::vector<Collider*> among;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (i != skip) among.push_back(all[i]);
    std::vector<Collider*> expected;
    for (Collider* c : whole)
      if (std::find(among.begin(), among.end(), c) != among.end()) expected.push_back(c);
    EXPECT_EQ(s.physics.overlapSphere({0, 0, 0}, 3, among), expected);
  }
  EXPECT_TRUE(s.physics.overlapSphere({0, 0, 0}, -1, all).empty());
}

TEST(Physics, BoundsFollowTheCollider) {
  Scene s;
  BoxCollider& box = s.box("Crate", {1, 2, 3}, {2, 4, 6});
  const Bounds b = box.bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.y, 2, 1e-3f);
  EXPECT_NEAR(b.extents.z, 3, 1e-3f);
  // Extents are half sizes: the top is at 2 + 4 / 2 = 4, so 3.9 lies inside.
  EXPECT_TRUE(b.contains({1, 3.9f, 3}));
}

}  // namespace
}  // namespace physics_test
