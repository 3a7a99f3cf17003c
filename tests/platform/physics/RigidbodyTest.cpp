#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestKit.h"
#include "platform/core/Console.h"

namespace physics_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each component has its own tolerance. A NaN in the result fails as well, since no comparison
// with it holds.
void expectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

Rigidbody& floatingBall(Scene& s, Vec3 at, float mass = 2) {
  Rigidbody& rb = s.body(s.sphere("Ball", at));
  rb.setUseGravity(false);
  rb.setMass(mass);
  return rb;
}

struct ExplosionCase {
  const char* name;
  Vec3 body;
  float upwards;
  Vec3 velocity;  // after an impulse of strength 10, radius 4, on a body of mass 2
};

class Explosion : public testing::TestWithParam<ExplosionCase> {};

TEST_P(Explosion, FallsOffWithDistance) {
  const ExplosionCase& ec = GetParam();
  Scene s;
  Rigidbody& rb = floatingBall(s, ec.body);
  rb.addExplosionForce(10, {0, 0, 0}, 4, ec.upwards, ForceMode::Impulse);
  expectNear(rb.velocity(), ec.velocity, 1e-4f);
  s.steps(1);
  expectNear(rb.velocity(), ec.velocity, 1e-4f);
}

// Lift lowers the point the push comes from to (0, -2, 0), which turns the direction to 45
// degrees. The strength still falls off from the real centre: distance 2 keeps the speed at 2.5,
// shared equally between x and y.
const float kDiag = 2.5f / std::sqrt(2.0f);
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, Explosion,
    testing::Values(ExplosionCase{"AtTheCentre", {0, 0, 0}, 0, {0, 5, 0}},  // full strength, straight up
                    ExplosionCase{"AtHalfTheRadius", {2, 0, 0}, 0, {2.5f, 0, 0}},
                    ExplosionCase{"WithLift", {2, 0, 0}, 2, {kDiag, kDiag, 0}},  // from 2 below the centre
                    ExplosionCase{"AtTheEdge", {4, 0, 0}, 0, {0, 0, 0}},
                    ExplosionCase{"Outside", {5, 0, 0}, 0, {0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Rigidbody, ExplosionOfRadiusZeroIsFullStrengthAnywhere) {
  Scene s;
  Rigidbody& rb = floatingBall(s, {0, 0, 100});
  rb.addExplosionForce(10, {0, 0, 0}, 0, 0, ForceMode::VelocityChange);
  expectNear(rb.velocity(), {0, 0, 10}, 1e-4f);
}

TEST(Rigidbody, ContinuousForceAcceleratesOverTheSteps) {
  Scene s;
  Rigidbody& rb = floatingBall(s, {0, 0, 0});
  for (int i = 0; i < 50; ++i) {  // one second
    rb.addForce({4, 0, 0});
    s.steps(1);
  }
  EXPECT_NEAR(rb.velocity().x, 2, 1e-3f);  // 4 N on 2 kg
  EXPECT_NEAR(rb.transform().position().x, 1, 0.03f);
  rb.addForce({0, 0, 3}, ForceMode::Acceleration);
  s.steps(1);
  EXPECT_NEAR(rb.velocity().z, 3 * kStep, 1e-4f);
}

TEST(Rigidbody, FallsUnderGravityAndRestsOnTheGround) {
  Scene s;
  s.ground();
  Rigidbody& rb = s.body(s.box("Crate", {0, 5, 0}));
  s.steps(25);  // half a second
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 0.05f);
  s.steps(100);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb.velocity().y, 0, 0.05f);
  s.physics.setGravity({0, 0, 0});
  rb.setUseGravity(true);
  rb.setVelocity({0, 1, 0});
  s.steps(50);
  EXPECT_NEAR(rb.transform().position().y, 1.5f, 0.03f);
}

TEST(Rigidbody, ConstraintsFreezeAndRelease) {
  Scene s;
  Rigidbody& rb = s.body(s.box("Car", {0, 5, 0}));
  rb.setConstraints(RigidbodyConstraints::FreezeAll);
  rb.setVelocity({3, 0, 0});
  rb.setAngularVelocity({0, 2, 0});
  s.steps(20);
  EXPECT_EQ(rb.transform().position(), Vec3(0, 5, 0));
  EXPECT_TRUE(math::sameRotation(rb.transform().rotation(), math::identity()));

  rb.setConstraints(RigidbodyConstraints::FreezeRotation);
  rb.setAngularVelocity({0, 2, 0});
  s.steps(20);
  EXPECT_LT(rb.transform().position().y, 4.5f);
  EXPECT_TRUE(math::sameRotation(rb.transform().rotation(), math::identity()));

  rb.setConstraints(RigidbodyConstraints::None);
  rb.setAngularVelocity({0, 2, 0});
  s.steps(10);
  EXPECT_NEAR(math::angle(rb.transform().rotation(), math::identity()), 2 * 10 * kStep * math::kRad2Deg, 0.5f);
}

TEST(Rigidbody, KinematicBodyFollowsItsObjectAndPushes) {
  Scene s;
  s.ground();
  Rigidbody& crate = s.body(s.box("Crate", {2, 0.5f, 0}));
  Rigidbody& pusher = s.body(s.box("Pusher", {0, 0.5f, 0}), true);
  s.steps(5);
  for (int i = 0; i < 50; ++i) {
    pusher.transform().setPosition({i * 0.04f, 0.5f, 0});
    s.steps(1);
  }
  EXPECT_EQ(pusher.transform().position(), Vec3(49 * 0.04f, 0.5f, 0));  // not moved by the step
  EXPECT_GT(crate.transform().position().x, 2.9f);
  // Turned dynamic it falls; turned kinematic again it stays put.
  pusher.transform().setPosition({-5, 3, 0});
  pusher.setKinematic(false);
  s.steps(10);
  EXPECT_LT(pusher.transform().position().y, 2.9f);
  pusher.setKinematic(true);
  const Vec3 held = pusher.transform().position();
  s.steps(10);
  EXPECT_EQ(pusher.transform().position(), held);
}

// A kinematic body whose only collider is a trigger (a carrier in flight): its trigger meets
// what it flies through; given a solid collider it pushes, and made dynamic it falls.
TEST(Rigidbody, KinematicCarrierOfATriggerWorksThroughItsChanges) {
  Scene s;
  s.ground();
  Rigidbody& crate = s.body(s.box("Crate", {3, 0.5f, 0}));
  CharacterController& walker = s.controller("Walker", {0, 0, 4});
  SphereCollider& zone = s.sphere("Carrier", {0, 0.5f, 0}, 0.3f);
  zone.setTrigger(true);
  Rigidbody& carrier = s.body(zone, true);
  ContactLog& log = s.log(zone);
  s.steps(3);
  EXPECT_TRUE(log.events.empty());
  for (int i = 1; i <= 20; ++i) {
    carrier.transform().setPosition({0, 0.5f, i * 0.2f});
    s.steps(1);
  }
  EXPECT_EQ(log.count("enter Walker"), 1);
  EXPECT_EQ(walker.transform().position(), Vec3(0, 0, 4));  // a trigger pushes nothing

  // A solid collider of its own makes it push.
  carrier.transform().setPosition({1.5f, 0.5f, 0});
  carrier.gameObject().addComponent<BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
  s.steps(2);
  for (int i = 1; i <= 30; ++i) {
    carrier.transform().setPosition({1.5f + i * 0.05f, 0.5f, 0});
    s.steps(1);
  }
  EXPECT_GT(crate.transform().position().x, 3.2f);

  // Without it again, made dynamic it falls.
  carrier.getComponent<BoxCollider>()->setEnabled(false);
  carrier.transform().setPosition({-4, 3, 0});
  s.steps(2);
  carrier.setKinematic(false);
  s.steps(10);
  EXPECT_LT(carrier.transform().position().y, 2.9f);
  carrier.setKinematic(true);
  const Vec3 held = carrier.transform().position();
  s.steps(5);
  EXPECT_EQ(carrier.transform().position(), held);
}

TEST(Rigidbody, TeleportKeepsTheBodyWhereItWasPut) {
  Scene s;
  Rigidbody& rb = floatingBall(s, {0, 0, 0});
  rb.setVelocity({1, 0, 0});
  s.steps(10);
  rb.transform().setPosition({10, 10, 10});
  s.steps(1);
  expectNear(rb.transform().position(), {10.02f, 10, 10}, 1e-4f);
}

TEST(Rigidbody, SleepsAtRestAndWakesWhenPushed) {
  Scene s;
  s.ground();
  Rigidbody& rb = s.body(s.box("Crate", {0, 0.5f, 0}));
  s.steps(200);
  EXPECT_TRUE(rb.isSleeping());
  // Asleep, its pose is not written back: its object reads as untouched.
  const std::uint64_t stamp = rb.transform().worldStamp();
  s.steps(5);
  EXPECT_EQ(rb.transform().worldStamp(), stamp);
  rb.addForce({0, 500, 0});
  s.steps(1);
  EXPECT_FALSE(rb.isSleeping());
  EXPECT_GT(rb.velocity().y, 1);
}

// A body whose shape was remade by one change and marked for remaking by another, then
// taken out, all before the next step.
TEST(Rigidbody, RemovedAfterItsShapeChangedTwiceInOneFrame) {
  Scene s;
  s.ground();
  BoxCollider& first = s.box("Crate", {0, 2, 0});
  Rigidbody& rb = s.body(first);
  auto* second = first.gameObject().addComponent<SphereCollider>();
  auto* third = first.gameObject().addComponent<SphereCollider>();
  s.steps(2);
  second->setEnabled(false);
  third->setRadius(0.3f);
  third->setTrigger(true);
  rb.setEnabled(false);
  s.steps(2);
  EXPECT_FALSE(rb.isSleeping());
}

TEST(Rigidbody, ChildCollidersMakeOneBody) {
  Scene s;
  s.ground();
  GameObject& dumbbell = s.object("Dumbbell", {0, 3, 0});
  Rigidbody& rb = *dumbbell.addComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject& end = s.world.createObject("End");
    end.transform().setParent(&dumbbell.transform(), false);
    end.transform().setLocalPosition({x, 0, 0});
    end.addComponent<SphereCollider>()->setRadius(0.5f);
  }
  s.steps(150);
  // It lands on both ends, level, centred where it fell.
  EXPECT_NEAR(dumbbell.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(dumbbell.transform().position().x, 0, 0.03f);
  EXPECT_NEAR(rb.worldCenterOfMass().x, 0, 0.03f);
  EXPECT_LT(math::angle(dumbbell.transform().rotation(), math::identity()), 2);
}

// Bad data: a console line naming the object, and the world goes on.
struct BadCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything.
  void (*make)(Scene&);
  // Matched as a part of the console text, not as the whole line.
  const char* line;
};

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsReportedAndSurvived) {
  const BadCase& bc = GetParam();
  Scene s;
  s.ground();
  // Runs before the first step, so that step already meets the bad value.
  bc.make(s);
  s.steps(30);
  EXPECT_TRUE(s.said(bc.line)) << bc.line;
  // Still a working world.
  Rigidbody& probe = s.body(s.sphere("Probe", {20, 3, 0}));
  // The probe needs about 0.7 s to fall from 3 to 0.5, so it has landed well within these 1.2 s.
  // At x = 20 it is clear of the case's own objects.
  s.steps(60);
  EXPECT_NEAR(probe.transform().position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BadInput,
    testing::Values(
        BadCase{"FlatBox", [](Scene& s) { s.body(s.box("Flat", {0, 2, 0}, {0, 1, 1})); },
                "Physics: BoxCollider on 'Flat' has a size that is not positive (0, 1, 1)"},
        BadCase{"NegativeRadius", [](Scene& s) { s.sphere("Inside Out", {0, 2, 0}, -1); },
                "Physics: SphereCollider on 'Inside Out' has a radius that is not positive"},
        BadCase{"MassZero", [](Scene& s) { s.body(s.box("Weightless", {0, 2, 0})).setMass(0); },
                "Physics: Rigidbody on 'Weightless' has a mass that is not positive"},
        BadCase{"MaskOfNothing", [](Scene& s) { s.box("Blind", {0, 2, 0}).setCollisionMask(0); },
                "Physics: BoxCollider on 'Blind' has a collision mask that selects no layer"},
        BadCase{"NaNPosition",
                [](Scene& s) { s.body(s.box("Lost", {0, 2, 0})).transform().setPosition({kNaN, 0, 0}); },
                "Physics: Rigidbody on 'Lost' has a position that is not a number"},
        BadCase{"NaNStaticPosition", [](Scene& s) { s.box("Lost", {kNaN, 2, 0}); },
                "Physics: BoxCollider on 'Lost' has a position that is not a number"},
        BadCase{"NaNVelocity", [](Scene& s) { s.body(s.box("Wild", {0, 2, 0})).setVelocity({kNaN, 0, 0}); },
                "Physics: Rigidbody on 'Wild' was given a velocity that is not a number"},
        BadCase{"NaNForce", [](Scene& s) { s.body(s.box("Wild", {0, 2, 0})).addForce({0, kNaN, 0}); },
                "Physics: Rigidbody on 'Wild' was given a force that is not a number"},
        BadCase{"NaNMove", [](Scene& s) { s.controller("Walker", {0, 0, 0}).move({kNaN, 0, 0}); },
                "Physics: CharacterController on 'Walker' was asked to move by a vector that is not a number"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Rigidbody, APoseThatIsNotANumberOnEveryStepIsToldOnceWithItsCountWhenTheBodyGoes) {
  Scene s;
  Rigidbody& rb = floatingBall(s, {0, 0, 0}, 1e-30f);
  for (int i = 0; i < 40; ++i) {
    rb.addForce({1e10f, 0, 0});  // over a mass that small, past the largest number
    s.steps(1);
  }
  const std::string line = "Physics: Rigidbody on 'Ball' was driven to a pose that is not a number; it is put back "
                           "where it was, at rest";
  EXPECT_EQ(s.world.console().count(line), 1);
  EXPECT_EQ(s.world.console().countContaining("not a number"), 1);
  EXPECT_EQ(rb.velocity(), Vec3(0));
  s.world.destroy(rb.gameObject());
  s.steps(1);
  EXPECT_EQ(s.world.console().count(line + " (40 times in all)"), 1) << s.world.console().lines().back();
}

TEST(Rigidbody, GameCodeThatGivesABadVelocityEveryFrameIsToldOnce) {
  Scene s;
  Rigidbody& rb = floatingBall(s, {0, 0, 0}, 1);
  for (int i = 0; i < 10; ++i) {
    rb.setVelocity({kNaN, 0, 0});
    rb.addForce({0, kNaN, 0});
    s.steps(1);
  }
  EXPECT_EQ(s.world.console().countContaining("was given a velocity that is not a number"), 1);
  EXPECT_EQ(s.world.console().countContaining("was given a force that is not a number"), 1);
}

// The velocity read back is the one the body moves at, through every change of its state.
TEST(Rigidbody, VelocityReadsWhatTheBodyMovesAt) {
  Scene s;
  Rigidbody& rb = floatingBall(s, {0, 0, 0}, 1);
  rb.setVelocity({1, 2, 0});
  EXPECT_EQ(rb.velocity(), Vec3(1, 2, 0));  // before any step
  s.steps(1);
  expectNear(rb.velocity(), {1, 2, 0}, 1e-5f);

  rb.setConstraints(RigidbodyConstraints::FreezePositionY);
  s.steps(1);
  expectNear(rb.velocity(), {1, 0, 0}, 1e-5f);
  rb.addForce({0, 0, 3}, ForceMode::VelocityChange);
  s.steps(1);
  expectNear(rb.velocity(), {1, 0, 3}, 1e-5f);

  // Kept while the body is out of the world, and moved with again when it is back.
  rb.setEnabled(false);
  s.steps(1);
  expectNear(rb.velocity(), {1, 0, 3}, 1e-5f);
  const Vec3 there = rb.transform().position();
  rb.setEnabled(true);
  s.steps(10);
  expectNear(rb.transform().position(), there + Vec3(1, 0, 3) * (10 * kStep), 1e-4f);

  // Kinematic, it moves by its object alone; dynamic again, it starts at rest.
  rb.setKinematic(true);
  s.steps(1);
  EXPECT_EQ(rb.velocity(), Vec3(0));
  rb.setKinematic(false);
  s.steps(1);
  expectNear(rb.velocity(), {0, 0, 0}, 1e-5f);
}

TEST(Rigidbody, MassZeroIsTakenAsOne) {
  Scene s;
  Rigidbody& rb = floatingBall(s, {0, 0, 0}, 0);
  rb.addForce({1, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
}

TEST(Rigidbody, LeftOutWhileItsPositionIsNotANumber) {
  Scene s;
  BoxCollider& box = s.box("Lost", {0, 0, 0});
  s.steps(1);
  box.transform().setPosition({kNaN, 0, 0});
  s.steps(1);
  // The ray passes through the box's former place, so a collider left at its last good position
  // would be hit.
  EXPECT_FALSE(s.physics.raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers));
  box.transform().setPosition({0, 0, 0});
  s.steps(1);
  EXPECT_TRUE(s.physics.raycast({0, 5, 0}, {0, -1, 0}, 10, Physics::kAllLayers));
  // One line for the whole spell: neither the query nor the steps before and after it add another.
  EXPECT_EQ(s.world.console().countContaining("not a number"), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Scene files and template copies both go through the declared fields.
TEST(Physics, CopiesOfATemplateKeepTheirPhysicsFields) {
  Scene s;
  GameObject& crate = s.world.createTemplate("Crate");
  auto* box = crate.addComponent<BoxCollider>();
  box->setSize({2, 1, 2});
  box->setCenter({0, 0.5f, 0});
  box->setTrigger(true);
  box->setCollisionMask(6);
  auto* rb = crate.addComponent<Rigidbody>();
  rb->setMass(3);
  rb->setKinematic(true);
  rb->setUseGravity(false);
  rb->setConstraints(RigidbodyConstraints::FreezeRotation);
  auto* cc = crate.addComponent<CharacterController>();
  cc->setHeight(3);
  cc->stepOffset = 0.1f;

  GameObject& copy = *s.world.instantiate(crate);
  const auto* b = copy.getComponent<BoxCollider>();
  EXPECT_EQ(b->size(), Vec3(2, 1, 2));
  EXPECT_EQ(b->center(), Vec3(0, 0.5f, 0));
  EXPECT_TRUE(b->isTrigger());
  EXPECT_EQ(b->collisionMask(), 6);
  const auto* r = copy.getComponent<Rigidbody>();
  EXPECT_EQ(r->mass(), 3);
  EXPECT_TRUE(r->isKinematic());
  EXPECT_FALSE(r->useGravity());
  EXPECT_EQ(r->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(copy.getComponent<CharacterController>()->height(), 3);
  EXPECT_EQ(copy.getComponent<CharacterController>()->stepOffset, 0.1f);
  // The copy is in the world; the template is not.
  EXPECT_TRUE(s.physics.raycast({0, 10, 0}, {0, -1, 0}, 20, 1 << 0));
  copy.transform().setPosition({50, 0, 0});
  s.steps(1);
  EXPECT_FALSE(s.physics.raycast({0, 10, 0}, {0, -1, 0}, 20, 1 << 0));
}

}  // namespace
}  // namespace physics_test
