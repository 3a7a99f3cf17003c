// What changed while the world stood still is where it now is at the very next step: the
// physics world passes over still things, so every way of moving a collider must reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/core/FieldCopy.h"

namespace physics_test {
namespace {

constexpr Vec3 kSpot{0, 0.5f, 0};  // where the sensor waits
constexpr Vec3 kAway{20, 0.5f, 0};

enum class Kind { StaticBox, Zone, KinematicBox, Controller };
enum class Change {
  OwnTransform,
  ParentTransform,
  GrandparentTransform,
  Reparented,
  Size,
  FieldsCopied,
  Center,
  Layer,
  Mask,
  Reenabled,
  Reshown
};

struct SyncCase {
  std::string name;
  Kind kind;
  Change change;
};
void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

// A sensor at the spot (a trigger on a still kinematic body, so it meets solids and zones
// alike) and a target away from it under a holder; everything left standing long enough for
// the world to count it as still.
struct Still : Scene {
  explicit Still(Kind kind) {
    GameObject& holder = object("Holder", {0, 0, 0});
    GameObject& t = world.createObject("Target");
    t.transform().setParent(&holder.transform(), false);
    t.transform().setLocalPosition(kAway);
    if (kind == Kind::Controller) {
      auto* cc = t.addComponent<CharacterController>();
      cc->setHeight(1);
      cc->setRadius(0.4f);
      target = cc;
    } else {
      auto* b = t.addComponent<BoxCollider>();
      b->setTrigger(kind == Kind::Zone);
      if (kind == Kind::KinematicBox) t.addComponent<Rigidbody>()->setKinematic(true);
      target = b;
    }
    SphereCollider& s = sphere("Sensor", kSpot, 0.3f);
    s.setTrigger(true);
    body(s, true);
    sensor = &log(s);
    steps(10);
  }

  void apply(Change change) {
    Transform& t = target->transform();
    switch (change) {
      case Change::OwnTransform: t.setPosition(kSpot); break;
      case Change::ParentTransform: t.parent()->setPosition(kSpot - kAway); break;
      case Change::GrandparentTransform: {
        GameObject& top = object("Top", {0, 0, 0});
        t.parent()->setParent(&top.transform());
        steps(2);
        top.transform().setPosition(kSpot - kAway);
        break;
      }
      case Change::Reparented: {
        // Its place under the new parent is the spot.
        GameObject& other = object("Other", kSpot - kAway);
        t.setParent(&other.transform(), false);
        break;
      }
      case Change::Size: {
        // Grown from where it stands until it covers the spot.
        auto* b = static_cast<BoxCollider*>(target);
        t.setPosition({3, 0.5f, 0});
        steps(3);
        ASSERT_TRUE(sensor->events.empty());
        b->setSize({8, 1, 1});
        break;
      }
      case Change::FieldsCopied: {
        // As a scene's or a copy's fields are written, past the setters.
        GameObject& spare = world.createObject("Spare");
        spare.setActive(false);
        auto* grown = spare.addComponent<BoxCollider>();
        grown->setTrigger(target->isTrigger());
        grown->setCenter(kSpot - kAway);
        copyFields(*grown, *target, {});
        break;
      }
      case Change::Layer:
        // Standing there on a layer the sensor's does not meet, until it changes layer.
        target->gameObject().setLayer(3);
        physics.ignoreLayerCollision(3, 0);
        t.setPosition(kSpot);
        steps(3);
        ASSERT_TRUE(sensor->events.empty());
        target->gameObject().setLayer(0);
        break;
      case Change::Mask:
        target->setCollisionMask(~1);  // not layer 0, the sensor's
        t.setPosition(kSpot);
        steps(3);
        ASSERT_TRUE(sensor->events.empty());
        target->setCollisionMask(Collider::kAllLayers);
        break;
      case Change::Center:
        if (auto* cc = dynamic_cast<CharacterController*>(target))
          cc->setCenter(kSpot - kAway);
        else
          static_cast<BoxCollider*>(target)->setCenter(kSpot - kAway);
        break;
      case Change::Reenabled:
        target->setEnabled(false);
        steps(2);
        t.setPosition(kSpot);
        steps(2);
        target->setEnabled(true);
        break;
      case Change::Reshown:
        target->gameObject().setActive(false);
        steps(2);
        t.setPosition(kSpot);
        steps(2);
        target->gameObject().setActive(true);
        break;
    }
  }

  bool queriesSeeItAtTheSpot() {
    const auto near = physics.overlapSphere(kSpot, 0.05f);
    const bool overlap = std::find(near.begin(), near.end(), target) != near.end();
    std::vector<RaycastHit> hits = physics.raycastAll({kSpot + Vec3(0, 5, 0), {0, -1, 0}}, 10);
    const bool ray = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider.get() == target; });
    return overlap && ray;
  }

  Collider* target = nullptr;
  ContactLog* sensor = nullptr;
};

class MovedWhileStill : public testing::TestWithParam<SyncCase> {};

TEST_P(MovedWhileStill, IsMetAtTheNextStep) {
  const SyncCase& c = GetParam();
  Still s(c.kind);
  ASSERT_TRUE(s.sensor->events.empty());
  ASSERT_FALSE(s.queriesSeeItAtTheSpot());
  s.apply(c.change);
  s.steps(1);
  EXPECT_EQ(s.sensor->changes(), std::vector<std::string>{"enter Target"});
  EXPECT_TRUE(s.queriesSeeItAtTheSpot());
  // And it stays met while it stands there.
  s.steps(5);
  EXPECT_EQ(s.sensor->changes(), std::vector<std::string>{"enter Target"});
  EXPECT_TRUE(s.queriesSeeItAtTheSpot());
}

std::vector<SyncCase> syncCases() {
  const std::pair<Kind, const char*> kinds[] = {
      {Kind::StaticBox, "StaticBox"}, {Kind::Zone, "Zone"}, {Kind::KinematicBox, "KinematicBox"}, {Kind::Controller, "Controller"}};
  const std::pair<Change, const char*> changes[] = {
      {Change::OwnTransform, "OwnTransform"},
      {Change::ParentTransform, "ParentTransform"},
      {Change::GrandparentTransform, "GrandparentTransform"},
      {Change::Reparented, "Reparented"},
      {Change::Size, "Size"},
      {Change::FieldsCopied, "FieldsCopied"},
      {Change::Center, "Center"},
      {Change::Layer, "Layer"},
      {Change::Mask, "Mask"},
      {Change::Reenabled, "Reenabled"},
      {Change::Reshown, "Reshown"}};
  std::vector<SyncCase> out;
  for (const auto& [kind, kindName] : kinds)
    for (const auto& [change, changeName] : changes) {
      // A capsule has no box size.
      if ((change == Change::Size || change == Change::FieldsCopied) && kind == Kind::Controller) continue;
      out.push_back({std::string(kindName) + "_" + changeName, kind, change});
    }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Physics, MovedWhileStill, testing::ValuesIn(syncCases()),
                         [](const testing::TestParamInfo<SyncCase>& i) { return i.param.name; });

// A body that fell asleep and is then put elsewhere by game code is met there at once, and
// one left asleep keeps its contacts.
TEST(Physics, SleepingBodyTeleportedIsMetAtTheNextStep) {
  Scene s;
  s.ground();
  BoxCollider& crate = s.box("Crate", {10, 0.5f, 0});
  Rigidbody& rb = s.body(crate);
  BoxCollider& zone = s.box("Zone", {0, 0.5f, 0}, {2, 2, 2}, true);
  ContactLog& zoneLog = s.log(zone);
  ContactLog& crateLog = s.log(crate);
  for (int i = 0; i < 400 && !rb.isSleeping(); ++i) s.steps(1);
  ASSERT_TRUE(rb.isSleeping());
  ASSERT_EQ(crateLog.changes(), std::vector<std::string>{"hit Ground"});
  ASSERT_TRUE(zoneLog.events.empty());

  s.steps(20);
  EXPECT_EQ(crateLog.changes(), std::vector<std::string>{"hit Ground"});
  crate.transform().setPosition({0, 0.5f, 0});
  s.steps(1);
  EXPECT_EQ(zoneLog.changes(), std::vector<std::string>{"enter Crate"});
  const auto near = s.physics.overlapSphere({0, 0.5f, 0}, 0.05f, Physics::kAllLayers, QueryTriggers::Ignore);
  EXPECT_EQ(near, std::vector<Collider*>{&crate});
}

// What rides a body without being part of its shape (a zone on its object or below it, a
// kinematic body below it) is where the body took it, though nothing but the body moved.
TEST(Physics, WhatRidesAFallingBodyEndsWhereTheBodyTookIt) {
  Scene s;
  s.ground();
  BoxCollider& crate = s.box("Crate", {0, 4, 0});
  Rigidbody& rb = s.body(crate);
  auto* own = crate.gameObject().addComponent<SphereCollider>();
  own->setTrigger(true);
  auto below = [&](const std::string& name, Vec3 offset) -> GameObject& {
    GameObject& o = s.world.createObject(name);
    o.transform().setParent(&crate.transform(), false);
    o.transform().setLocalPosition(offset);
    return o;
  };
  auto* rider = below("Rider", {0, 1, 0}).addComponent<SphereCollider>();
  rider->setTrigger(true);
  GameObject& hanger = below("Hanger", {2, 0, 0});
  auto* hung = hanger.addComponent<BoxCollider>();
  hanger.addComponent<Rigidbody>()->setKinematic(true);
  // Come to rest on the ground, a step's move far below what is checked.
  auto resting = [&] { return crate.transform().position().y < 1 && math::length(rb.velocity()) < 1e-3f; };
  for (int i = 0; i < 400 && !resting(); ++i) s.steps(1);
  ASSERT_TRUE(resting());
  s.steps(1);
  for (Collider* c : std::vector<Collider*>{own, rider, hung}) {
    SCOPED_TRACE(c->gameObject().name() + " " + c->type().name);
    const Vec3 at = c->bounds().center, want = c->transform().position();
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
    EXPECT_NEAR(at.z, want.z, 1e-3f);
  }
}

// Something moving steadily on its own meets each zone on its way at the step its shape
// first touches it and leaves at the step it first is clear, however seldom the
// broadphase hears of it.
enum class Mover { KinematicTrigger, Controller };

class SteadyMover : public testing::TestWithParam<Mover> {};

TEST_P(SteadyMover, MeetsEachZoneAtTheStepItTouches) {
  Scene s;
  const float zones[] = {2.0f, 3.5f, 5.0f};
  for (int i = 0; i < 3; ++i) s.box("Zone" + std::to_string(i), {zones[i], 1, 0}, {0.2f, 0.2f, 0.2f}, true);
  Collider* mover = nullptr;
  if (GetParam() == Mover::Controller) {
    CharacterController& cc = s.controller("Mover", {0, 0, 0});
    cc.setRadius(0.25f);
    cc.setHeight(2);
    mover = &cc;
  } else {
    SphereCollider& sphere = s.sphere("Mover", {0, 1, 0}, 0.25f);
    sphere.setTrigger(true);
    s.body(sphere, true);
    mover = &sphere;
  }
  ContactLog& log = s.log(*mover);
  s.steps(3);
  std::vector<std::string> expected, seen;
  bool touching[3] = {false, false, false};
  for (int k = 1; k <= 60; ++k) {
    const float x = 0.1f * static_cast<float>(k);
    if (auto* cc = dynamic_cast<CharacterController*>(mover))
      cc->move({0.1f, 0, 0});
    else
      mover->transform().setPosition({x, 1, 0});
    log.events.clear();
    s.steps(1);
    for (const std::string& e : log.changes()) seen.push_back(std::to_string(k) + " " + e);
    for (int i = 0; i < 3; ++i) {
      // Clear of the zones' faces by 0.04 or more at every step.
      const bool now = std::abs(x - zones[i]) <= 0.35f;
      if (now != touching[i])
        expected.push_back(std::to_string(k) + (now ? " enter Zone" : " exit Zone") + std::to_string(i));
      touching[i] = now;
    }
  }
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, SteadyMover, testing::Values(Mover::KinematicTrigger, Mover::Controller),
                         [](const testing::TestParamInfo<Mover>& i) {
                           return std::string(i.param == Mover::Controller ? "Controller" : "KinematicTrigger");
                         });

}  // namespace
}  // namespace physics_test
