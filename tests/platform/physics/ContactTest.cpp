#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/core/Time.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

// Static is a box without a body; Kinematic and Dynamic are the same box with one. Controller is a
// CharacterController, to which no body is added.
enum class Mover { Controller, Kinematic, Dynamic, Static };

// Puts a mover of the kind at x (feet on y = 0) and returns its collider.
Collider& makeMover(Scene& s, Mover kind, float x) {
  if (kind == Mover::Controller) return s.controller("Mover", {x, 0, 0});
  BoxCollider& b = s.box("Mover", {x, 0.5f, 0});
  if (kind != Mover::Static) s.body(b, kind == Mover::Kinematic).setUseGravity(false);
  return b;
}

void moveMover(Collider& c, float x) {
  // A controller's move takes a displacement, not a target: going from x = 5 to 0 means moving by
  // -5. Other colliders are placed directly, keeping their y and z.
  if (auto* cc = dynamic_cast<CharacterController*>(&c)) {
    cc->move({x - cc->transform().position().x, 0, 0});
  } else {
    Vec3 p = c.transform().position();
    c.transform().setPosition({x, p.y, p.z});
  }
}

struct TriggerCase {
  const char* name;
  Mover mover;
  // When false, both the zone's log and the mover's must stay empty through the whole path.
  bool contacts;
};

class TriggerAgainst : public testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerAgainst, EntersStaysAndExitsWhenOneSideMoves) {
  const TriggerCase& tc = GetParam();
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& zoneLog = s.log(zone);
  Collider& mover = makeMover(s, tc.mover, 5);
  ContactLog& moverLog = s.log(mover);
  // The zone covers x from -1 to 1 and the mover waits at 5, so an event here would come from a
  // pair that does not touch.
  s.steps(2);
  EXPECT_TRUE(zoneLog.events.empty());

  moveMover(mover, 0);
  s.steps(1);
  moveMover(mover, 0);  // stays inside
  s.steps(1);
  moveMover(mover, 6);
  // The first step after leaving gives the exit. The second must add nothing, since the full event
  // lists are compared below.
  s.steps(2);

  const Events inZone = tc.contacts ? Events{"enter Mover", "stay Mover", "exit Mover"} : Events{};
  const Events inMover = tc.contacts ? Events{"enter Zone", "stay Zone", "exit Zone"} : Events{};
  EXPECT_EQ(zoneLog.events, inZone);
  EXPECT_EQ(moverLog.events, inMover);
}

INSTANTIATE_TEST_SUITE_P(Contacts, TriggerAgainst,
                         testing::Values(TriggerCase{"Controller", Mover::Controller, true},
                                         TriggerCase{"KinematicBody", Mover::Kinematic, true},
                                         TriggerCase{"DynamicBody", Mover::Dynamic, true},
                                         TriggerCase{"StaticCollider", Mover::Static, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Where a trigger starts and stops touching a mover beside it. Two spheres touch when they
// meet; two boxes when they meet, and then until they are a centimetre apart; the other
// pairs within a centimetre.
struct BoundaryCase {
  const char* name;
  enum Shape { Box, Sphere, Capsule } zone, mover;
  float enterReach;  // the widest gap at which they start touching
  float leaveReach;  // the widest gap at which they keep touching
};

class TriggerBoundary : public testing::TestWithParam<BoundaryCase> {};

// Every shape here reaches 1 from its centre along X.
Collider& boundaryShape(Scene& s, const std::string& name, BoundaryCase::Shape shape, Vec3 at, bool trigger) {
  Collider* c = nullptr;
  switch (shape) {
    case BoundaryCase::Box: c = &s.box(name, at, {2, 2, 2}); break;
    case BoundaryCase::Sphere: c = &s.sphere(name, at, 1); break;
    case BoundaryCase::Capsule: {
      auto* capsule = s.object(name, at).addComponent<CapsuleCollider>();
      capsule->setRadius(1);
      capsule->setHeight(4);
      c = capsule;
      break;
    }
  }
  c->setTrigger(trigger);
  return *c;
}

TEST_P(TriggerBoundary, TouchesUpToItsReach) {
  const BoundaryCase& bc = GetParam();
  // Each boundary is probed just inside and just outside. For BoxAndBox, with reaches 0 and 0.01,
  // a gap of 0.004 gives nothing on the way in and -0.001 enters; on the way out 0.009 still stays
  // and 0.014 exits. A pair with a single threshold would fail one of these.
  const float enterIn = bc.enterReach - 0.001f, enterOut = bc.enterReach + 0.004f;
  const float leaveIn = bc.leaveReach - 0.001f, leaveOut = bc.leaveReach + 0.004f;
  struct Step {
    float gap;
    const char* event;  // what the zone hears, if anything
  };
  // From afar to just outside, across the boundary, deep in, back to just inside, out.
  const Step steps[] = {{1.0f, nullptr},       {enterOut, nullptr},       {enterIn, "enter Mover"},
                        {-0.1f, "stay Mover"}, {leaveIn, "stay Mover"},   {leaveOut, "exit Mover"}};
  Scene s;
  Collider& zone = boundaryShape(s, "Zone", bc.zone, {0, 5, 0}, true);
  ContactLog& log = s.log(zone);
  Collider& mover = boundaryShape(s, "Mover", bc.mover, {10, 5, 0}, false);
  // Kinematic, so the mover takes part in trigger contacts yet stays exactly where each step below
  // puts it.
  s.body(mover, true);
  for (const Step& st : steps) {
    SCOPED_TRACE(st.gap);
    // Cleared for each step, so the comparison covers just the one event this gap should cause.
    log.events.clear();
    // Both shapes reach 1 from their centres, so centres 2 + gap apart leave exactly that gap
    // between the surfaces; a negative gap is an overlap.
    mover.transform().setPosition({2 + st.gap, 5, 0});
    s.steps(1);
    EXPECT_EQ(log.events, st.event ? Events{st.event} : Events{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, TriggerBoundary,
    testing::Values(BoundaryCase{"BoxAndBox", BoundaryCase::Box, BoundaryCase::Box, 0, 0.01f},
                    BoundaryCase{"SphereAndSphere", BoundaryCase::Sphere, BoundaryCase::Sphere, 0, 0},
                    BoundaryCase{"BoxAndSphere", BoundaryCase::Box, BoundaryCase::Sphere, 0.01f, 0.01f},
                    BoundaryCase{"SphereAndBox", BoundaryCase::Sphere, BoundaryCase::Box, 0.01f, 0.01f},
                    BoundaryCase{"BoxAndCapsule", BoundaryCase::Box, BoundaryCase::Capsule, 0.01f, 0.01f},
                    BoundaryCase{"CapsuleAndSphere", BoundaryCase::Capsule, BoundaryCase::Sphere, 0.01f, 0.01f},
                    BoundaryCase{"CapsuleAndCapsule", BoundaryCase::Capsule, BoundaryCase::Capsule, 0.01f, 0.01f}),
    [](const auto& param) { return std::string(param.param.name); });

// Show, hide and destroy of either side while the two overlap.
struct LifeCase {
  const char* name;
  bool actOnZone;  // else on the mover
  enum Act { Show, Hide, Destroy, DisableCollider } act;
  // Lines from both sides in the order they were delivered. The zone is made first and its line
  // comes first in each case.
  Events journal;  // without stays
};

class ContactLife : public testing::TestWithParam<LifeCase> {};

TEST_P(ContactLife, FollowsTheRules) {
  const LifeCase& lc = GetParam();
  Scene s;
  Events journal;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  s.log(zone).journal = &journal;
  CharacterController& mover = s.controller("Mover", {0, 0, 0});
  s.log(mover).journal = &journal;
  GameObject& target = lc.actOnZone ? zone.gameObject() : mover.gameObject();
  // For Show the target is hidden before the first step, so the two steps below pass without
  // contact and the enters can only come from showing it. In the other cases those steps already
  // deliver the enters, and the act must add nothing to them.
  if (lc.act == LifeCase::Show) target.setActive(false);
  s.steps(2);

  switch (lc.act) {
    case LifeCase::Show: target.setActive(true); break;
    case LifeCase::Hide: target.setActive(false); break;
    case LifeCase::Destroy: s.world.destroy(target); break;
    // The casts give both branches the common type Collider&; a box and a controller have no other
    // type the conditional could settle on.
    case LifeCase::DisableCollider:
      (lc.actOnZone ? static_cast<Collider&>(zone) : static_cast<Collider&>(mover)).setEnabled(false);
      break;
  }
  s.steps(3);
  EXPECT_EQ(journal, lc.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ContactLife,
    // Shown: enter at the next step. Hidden, destroyed or disabled: no exit.
    testing::Values(LifeCase{"ZoneShownOverMover", true, LifeCase::Show, {"Zone: enter Mover", "Mover: enter Zone"}},
                    LifeCase{"MoverShownInZone", false, LifeCase::Show, {"Zone: enter Mover", "Mover: enter Zone"}},
                    LifeCase{"ZoneHidden", true, LifeCase::Hide, {"Zone: enter Mover", "Mover: enter Zone"}},
                    LifeCase{"MoverHidden", false, LifeCase::Hide, {"Zone: enter Mover", "Mover: enter Zone"}},
                    LifeCase{"ZoneDestroyed", true, LifeCase::Destroy, {"Zone: enter Mover", "Mover: enter Zone"}},
                    LifeCase{"MoverDestroyed", false, LifeCase::Destroy, {"Zone: enter Mover", "Mover: enter Zone"}},
                    LifeCase{"ZoneColliderDisabled", true, LifeCase::DisableCollider, {"Zone: enter Mover", "Mover: enter Zone"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Contacts, HiddenZoneShownAgainEntersAgain) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& log = s.log(zone);
  s.controller("Mover", {0, 0, 0});
  s.steps(2);
  // Hiding ends the contact silently, but it does end it: the second enter shows that the pair is
  // not remembered as touching while the zone is away.
  zone.gameObject().setActive(false);
  s.steps(2);
  zone.gameObject().setActive(true);
  s.steps(2);
  EXPECT_EQ(log.changes(), (Events{"enter Mover", "enter Mover"}));
}

// A zone that game code moves (itself or through its parent) onto something standing still
// enters at the next step and exits when moved off again, also over a body asleep on the
// ground: the sync must see every move of a collider that does not move by itself.
struct MovedZoneCase {
  const char* name;
  Mover standing;
  bool throughParent;
};

class MovedZone : public testing::TestWithParam<MovedZoneCase> {};

TEST_P(MovedZone, EntersWhereItIsPutAndExitsWhenTakenAway) {
  const MovedZoneCase& c = GetParam();
  Scene s;
  s.ground();
  Collider& standing = makeMover(s, c.standing, 0);
  if (auto* rb = standing.getComponent<Rigidbody>(); rb && !rb->isKinematic()) rb->setUseGravity(true);
  GameObject& holder = s.object("Holder", {10, 0, 0});
  BoxCollider& zone = s.box("Zone", {10, 1, 0}, {2, 2, 2}, true);
  if (c.throughParent) zone.transform().setParent(&holder.transform());
  ContactLog& log = s.log(zone);
  s.steps(200);  // long enough for a body to fall asleep
  if (auto* rb = standing.getComponent<Rigidbody>(); rb && !rb->isKinematic()) {
    EXPECT_TRUE(rb->isSleeping());
  }
  Transform& moved = c.throughParent ? holder.transform() : zone.transform();
  moved.setPosition(moved.position() - Vec3(10, 0, 0));
  s.steps(2);
  moved.setPosition(moved.position() + Vec3(10, 0, 0));
  s.steps(2);
  EXPECT_EQ(log.changes(), (Events{"enter Mover", "exit Mover"}));
}

INSTANTIATE_TEST_SUITE_P(Contacts, MovedZone,
                         testing::Values(MovedZoneCase{"Controller", Mover::Controller, false},
                                         MovedZoneCase{"SleepingBody", Mover::Dynamic, false},
                                         MovedZoneCase{"KinematicBody", Mover::Kinematic, false},
                                         MovedZoneCase{"ControllerByParent", Mover::Controller, true},
                                         MovedZoneCase{"SleepingBodyByParent", Mover::Dynamic, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Contacts, ColliderSwitchedOffAndOnBetweenStepsEntersAgain) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& log = s.log(zone);
  s.controller("Mover", {0, 0, 0});
  s.steps(2);
  // No step runs while the collider is off. Comparing only the overlaps of one step with those of
  // the next would see no change here, yet the pair must start afresh with a new enter.
  zone.setEnabled(false);
  zone.setEnabled(true);
  s.steps(2);
  EXPECT_EQ(log.changes(), (Events{"enter Mover", "enter Mover"}));
}

TEST(Contacts, ManyLeavingInOneFrameLeaveTheOthersTouching) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {8, 2, 8}, true);
  ContactLog& zoneLog = s.log(zone);
  std::vector<GameObject*> crates;
  for (int i = 0; i < 40; ++i) {
    // Integer division makes rows of six: x runs from -2.5 to 2.5 and z from -3 to 2.4 (row 6, 6 *
    // 0.9 - 3). The spacing of 1 and 0.9 keeps the 0.4 wide crates apart, and all lie within the
    // zone's 4 to each side.
    BoxCollider& crate = s.box("Crate" + std::to_string(i), {(i % 6) - 2.5f, 1, (i / 6) * 0.9f - 3}, {0.4f, 0.4f, 0.4f});
    s.body(crate, true);
    crates.push_back(&crate.gameObject());
  }
  s.steps(2);
  ASSERT_EQ(zoneLog.count("enter Crate0"), 1);
  // Every second crate goes, starting with Crate0, so the pairs that end are scattered among those
  // that go on. The log is cleared before the next step, leaving only what follows the removal.
  for (std::size_t i = 0; i < crates.size(); i += 2) s.world.destroy(*crates[i]);
  zoneLog.events.clear();
  s.steps(2);
  // The ones left only stay; the ones gone end without an exit.
  EXPECT_TRUE(zoneLog.changes().empty());
  // 20 crates with odd numbers remain and each gives one stay in each of the 2 steps.
  EXPECT_EQ(static_cast<int>(zoneLog.events.size()), 2 * 20);
  EXPECT_EQ(zoneLog.count("stay Crate1"), 2);
  EXPECT_EQ(zoneLog.count("stay Crate0"), 0);
}

TEST(Contacts, ObjectScheduledForDestructionGetsNoNewContacts) {
  Scene s;
  // A pickup two players reach in the same step: only the first takes it.
  Events journal;
  BoxCollider& pickup = s.box("Pickup", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& taker = s.log(pickup);
  // The pickup carries two logs, and this one, added first, schedules the destruction. The second
  // log still hears of PlayerA, which is why that line appears twice in the journal.
  taker.destroyOnEnter = true;
  taker.journal = &journal;
  s.log(pickup).journal = &journal;
  s.log(s.controller("PlayerA", {0.2f, 0, 0})).journal = &journal;
  s.log(s.controller("PlayerB", {-0.2f, 0, 0.9f})).journal = &journal;
  s.steps(2);
  // The contact being delivered reaches every component of both objects; PlayerB's comes
  // after the pickup was scheduled for destruction and is not delivered.
  EXPECT_EQ(journal, (Events{"Pickup: enter PlayerA", "Pickup: enter PlayerA", "PlayerA: enter Pickup"}));
}

// Damage carriers: one that ends on its first hit touches two fighters in one step, and
// two that kill touch one fighter in one step. Either way one hit lands.
TEST(Contacts, CarriersActOnceWhenTwoPairsTouchInOneStep) {
  {
    Scene s;
    Events journal;
    BoxCollider& carrier = s.box("Carrier", {0, 1, 0}, {1, 1, 1}, true);
    s.body(carrier, true);
    ContactLog& bolt = s.log(carrier);
    // The carrier overlaps both enemies from the start. EnemyA's contact is delivered first and
    // schedules the carrier for destruction, so EnemyB, which has its own log, must write nothing.
    bolt.destroyOnEnter = true;
    bolt.journal = &journal;
    s.log(s.box("EnemyA", {0.6f, 1, 0})).journal = &journal;
    s.log(s.box("EnemyB", {-0.6f, 1, 0})).journal = &journal;
    s.steps(2);
    EXPECT_EQ(journal, (Events{"Carrier: enter EnemyA", "EnemyA: enter Carrier"}));
  }
  {
    Scene s;
    Events journal;
    s.log(s.box("Enemy", {0, 1, 0})).journal = &journal;
    for (float z : {0.6f, -0.6f}) {
      BoxCollider& carrier = s.box(z > 0 ? "CarrierA" : "CarrierB", {0, 1, z}, {1, 1, 1}, true);
      s.body(carrier, true);
      ContactLog& killer = s.log(carrier);
      // Here the target is the one destroyed. CarrierA's enter schedules Enemy for destruction, so
      // the pair with CarrierB is dropped for both sides, although CarrierB itself lives on.
      killer.destroyOtherOnEnter = true;
      killer.journal = &journal;
    }
    s.steps(2);
    EXPECT_EQ(journal, (Events{"Enemy: enter CarrierA", "CarrierA: enter Enemy"}));
  }
}

// A pickup that hides itself on its enter: the player hears of the contact being delivered
// whichever of the two was made first.
class HiddenOnEnter : public testing::TestWithParam<bool> {};

TEST_P(HiddenOnEnter, TheOtherSideStillHearsTheContact) {
  // The order of creation is the parameter because, in the journals above, the object made first
  // hears first. With the pickup first, it has already hidden itself when the player's turn comes.
  const bool pickupFirst = GetParam();
  Scene s;
  auto makePickup = [&]() -> ContactLog& {
    ContactLog& log = s.log(s.box("Pickup", {0, 1, 0}, {2, 2, 2}, true));
    log.hideOnEnter = true;
    return log;
  };
  ContactLog* pickup = pickupFirst ? &makePickup() : nullptr;
  ContactLog& player = s.log(s.controller("Player", {0, 0, 0}));
  if (!pickupFirst) pickup = &makePickup();
  s.steps(3);
  // Full events are compared, so the two later steps must bring neither a stay nor an exit to the
  // hidden pickup or to the player.
  EXPECT_EQ(pickup->events, (Events{"enter Player"}));
  EXPECT_EQ(player.events, (Events{"enter Pickup"}));
}

INSTANTIATE_TEST_SUITE_P(Contacts, HiddenOnEnter, testing::Bool(),
                         [](const auto& param) { return param.param ? "PickupFirst" : "PlayerFirst"; });

TEST(Contacts, ExitsComeBeforeEntersInOneStep) {
  Scene s;
  s.box("ZoneA", {0, 1, 0}, {2, 2, 2}, true);
  s.box("ZoneB", {4, 1, 0}, {2, 2, 2}, true);
  CharacterController& cc = s.controller("Mover", {0, 0, 0});
  ContactLog& log = s.log(cc);
  s.steps(1);
  // The jump from x = 0 to 4 leaves ZoneA (-1 to 1) and lands in ZoneB (3 to 5) between two steps.
  // One log on the mover sees both changes, so their order can be checked.
  cc.transform().setPosition({4, 0, 0});
  s.steps(1);
  EXPECT_EQ(log.changes(), (Events{"enter ZoneA", "exit ZoneA", "enter ZoneB"}));
}

TEST(Contacts, IgnoredPairRaisesNothingAndStopsWithoutExit) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& log = s.log(zone);
  CharacterController& a = s.controller("A", {0, 0, 0});
  CharacterController& b = s.controller("B", {5, 0, 0});
  // Ignoring works both ways round: the pair is set as (zone, b) and asked for as (b, zone).
  s.physics.ignoreCollision(zone, b);
  EXPECT_TRUE(s.physics.isIgnoringCollision(b, zone));
  s.steps(2);
  // Touching pairs can be ignored too. A's contact then stops at "stay A", and B, moved into the
  // zone while its own pair is ignored, raises nothing in three steps.
  s.physics.ignoreCollision(zone, a);
  b.transform().setPosition({0, 0, 0.5f});
  s.steps(3);
  EXPECT_EQ(log.events, (Events{"enter A", "stay A"}));

  // B has been inside the zone all along, so lifting the ignore is enough to raise its enter at
  // the next step without any movement.
  s.physics.ignoreCollision(zone, b, false);
  s.steps(1);
  EXPECT_EQ(log.changes(), (Events{"enter A", "enter B"}));
}

TEST(Contacts, LayersAndMasksChooseWhatMeets) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& log = s.log(zone);
  CharacterController& onLayer3 = s.controller("L3", {0, 0, 0});
  onLayer3.gameObject().setLayer(3);
  CharacterController& onLayer4 = s.controller("L4", {0.5f, 0, 0});
  onLayer4.gameObject().setLayer(4);
  CharacterController& masked = s.controller("Masked", {-0.5f, 0, 0});
  masked.setCollisionMask(~1);  // not layer 0, where the zone is
  s.physics.ignoreLayerCollision(0, 4);
  s.steps(1);
  EXPECT_EQ(log.changes(), (Events{"enter L3"}));

  s.physics.ignoreLayerCollision(4, 0, false);
  masked.setCollisionMask(Collider::kAllLayers);
  s.steps(1);
  EXPECT_EQ(log.changes(), (Events{"enter L3", "enter L4", "enter Masked"}));
}

TEST(Contacts, SwitchingTheTriggerFlagWhilePlaying) {
  Scene s;
  s.ground();
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& log = s.log(zone);
  SphereCollider& ball = s.sphere("Ball", {0, 1, 0}, 0.25f);
  s.body(ball);
  s.steps(1);
  EXPECT_EQ(log.changes(), (Events{"enter Ball"}));
  // Solid now: the ball inside is pushed and the pair starts afresh as a collision.
  zone.setTrigger(false);
  s.steps(1);
  EXPECT_EQ(log.changes(), (Events{"enter Ball", "hit Ball"}));
  // Changing the flag back ends the collision without an exit and starts a new trigger contact,
  // just as the first change replaced "enter" by "hit".
  zone.setTrigger(true);
  s.steps(1);
  EXPECT_EQ(log.changes(), (Events{"enter Ball", "hit Ball", "enter Ball"}));
}

TEST(Contacts, CollisionEnterCarriesTheOtherSide) {
  Scene s;
  GroundCollider& ground = s.ground();
  ContactLog& groundLog = s.log(ground);
  SphereCollider& ball = s.sphere("Ball", {0, 2, 0});
  Rigidbody& rb = s.body(ball);
  ContactLog& ballLog = s.log(ball);
  // Long enough for the ball to fall from y = 2, land and settle, so the checks below cover both
  // the first impact and the rest position.
  s.steps(60);

  // ASSERT rather than EXPECT, since the code below reads collisions[0] and must not run without
  // an entry. A single "hit" also means that settling does not count as a new collision.
  ASSERT_EQ(ballLog.changes(), (Events{"hit Ground"}));
  ASSERT_EQ(groundLog.changes(), (Events{"hit Ball"}));
  const Collision& onBall = ballLog.collisions[0];
  EXPECT_EQ(onBall.collider.get(), &ground);
  // The ground has a collider but no Rigidbody, so this side of the report is null; listeners must
  // allow for that.
  EXPECT_EQ(onBall.rigidbody.get(), nullptr);
  ASSERT_FALSE(onBall.contacts.empty());
  EXPECT_NEAR(onBall.contacts[0].normal.y, 1, 1e-3);
  EXPECT_NEAR(onBall.contacts[0].point.y, 0, 0.05);
  EXPECT_GT(onBall.relativeVelocity.y, 4);  // the ground rushing up at it: about 6 m/s

  const Collision& onGround = groundLog.collisions[0];
  EXPECT_EQ(onGround.rigidbody.get(), &rb);
  EXPECT_EQ(onGround.gameObject.get(), &ball.gameObject());
  // Each side gets the contact from its own view: the normal points toward the receiver, up for
  // the ball and down for the ground. The relative velocity is the other's minus its own, so its
  // sign flips as well.
  EXPECT_NEAR(onGround.contacts[0].normal.y, -1, 1e-3);
  EXPECT_LT(onGround.relativeVelocity.y, -4);
  // At rest on the ground.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// A ball thrown at something crosses its gap to it in a step or two; pairs found apart are
// passed over, so these check that the gap is read where the target really is.
struct ThrowCase {
  const char* name;
  enum Target { Ground, RaisedGround, SunkGround, StaticBox, SleepingBox, Wall } target;
  float surface;  // where the ball's centre comes to rest: y, or x for the wall
};

class ThrownBall : public testing::TestWithParam<ThrowCase> {};

TEST_P(ThrownBall, StopsAtWhatItMeets) {
  const ThrowCase& tc = GetParam();
  Scene s;
  switch (tc.target) {
    case ThrowCase::Ground: s.ground(); break;
    case ThrowCase::RaisedGround: s.ground(3); break;
    case ThrowCase::SunkGround: s.ground(-4); break;
    case ThrowCase::StaticBox: s.box("Target", {0, 0.5f, 0}, {4, 1, 4}); break;
    case ThrowCase::SleepingBox: {
      s.ground();
      Rigidbody& sleeper = s.body(s.box("Target", {0, 0.5f, 0}, {4, 1, 4}));
      s.steps(200);
      ASSERT_TRUE(sleeper.isSleeping());
      break;
    }
    case ThrowCase::Wall: s.box("Target", {0, 2, 0}, {1, 4, 4}); break;
  }
  const bool sideways = tc.target == ThrowCase::Wall;
  SphereCollider& ball = s.sphere("Ball", sideways ? Vec3{-8, 2, 0} : Vec3{0, tc.surface + 6, 0});
  Rigidbody& rb = s.body(ball);
  rb.setUseGravity(!sideways);
  constexpr float kSpeed = 15;
  rb.setVelocity(sideways ? Vec3{kSpeed, 0, 0} : Vec3{0, -kSpeed, 0});
  ContactLog& log = s.log(ball);
  // How far along its throw the ball gets: to the surface, or into what it meets by no more
  // than one step of its flight, never through it.
  float furthest = sideways ? -8.0f : tc.surface + 6;
  for (int i = 0; i < 100; ++i) {
    s.steps(1);
    const Vec3 at = ball.transform().position();
    furthest = sideways ? std::max(furthest, at.x) : std::min(furthest, at.y);
  }
  EXPECT_EQ(log.changes().size(), 1u);
  EXPECT_NEAR(furthest, tc.surface, kSpeed * kStep);
}

INSTANTIATE_TEST_SUITE_P(Contacts, ThrownBall,
                         testing::Values(ThrowCase{"Ground", ThrowCase::Ground, 0.5f},
                                         ThrowCase{"RaisedGround", ThrowCase::RaisedGround, 3.5f},
                                         ThrowCase{"SunkGround", ThrowCase::SunkGround, -3.5f},
                                         ThrowCase{"StaticBox", ThrowCase::StaticBox, 1.5f},
                                         ThrowCase{"SleepingBox", ThrowCase::SleepingBox, 1.5f},
                                         ThrowCase{"Wall", ThrowCase::Wall, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Contacts, SolidPairsNeedADynamicBody) {
  Scene s;
  BoxCollider& wall = s.box("Wall", {0, 1, 0}, {2, 2, 2});
  ContactLog& log = s.log(wall);
  BoxCollider& kinematic = s.box("Kinematic", {0, 1, 0});
  s.body(kinematic, true);
  s.controller("Controller", {5, 0, 0}).move({-5, 0, 0});
  BoxCollider& dynamic = s.box("Dynamic", {0.5f, 1.2f, 0});
  s.body(dynamic).setUseGravity(false);
  s.steps(2);
  EXPECT_EQ(log.changes(), (Events{"hit Dynamic"}));
}

TEST(Contacts, ChildCollidersOfABodyAreTheirOwnColliders) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {3, 1, 0}, {2, 2, 2}, true);
  ContactLog& zoneLog = s.log(zone);
  GameObject& car = s.object("Car", {0, 1, 0});
  Rigidbody& rb = *car.addComponent<Rigidbody>();
  rb.setKinematic(true);
  ContactLog& carLog = *car.addComponent<ContactLog>();
  GameObject& front = s.world.createObject("Front");
  front.transform().setParent(&car.transform(), false);
  front.transform().setLocalPosition({1, 0, 0});
  front.addComponent<BoxCollider>();
  GameObject& back = s.world.createObject("Back");
  back.transform().setParent(&car.transform(), false);
  back.transform().setLocalPosition({-1, 0, 0});
  auto* backBox = back.addComponent<BoxCollider>();
  s.steps(1);
  EXPECT_EQ(backBox->attachedRigidbody(), &rb);
  // The front reaches the zone first; the body's object hears of it too.
  car.transform().setPosition({1.2f, 1, 0});
  s.steps(1);
  EXPECT_EQ(zoneLog.changes(), (Events{"enter Front"}));
  EXPECT_EQ(carLog.changes(), (Events{"enter Zone"}));
  car.transform().setPosition({3, 1, 0});
  s.steps(1);
  EXPECT_EQ(zoneLog.changes(), (Events{"enter Front", "enter Back"}));
}

TEST(Contacts, NothingHappensAtTimeScaleZero) {
  Scene s;
  s.ground();
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& log = s.log(zone);
  SphereCollider& ball = s.sphere("Ball", {0, 5, 0});
  s.body(ball);
  // At scale 0 the steps still run but no time passes, so the ball must keep its exact position,
  // which is why it is compared without a tolerance.
  s.world.time().setTimeScale(0);
  s.steps(100);
  EXPECT_EQ(ball.transform().position(), Vec3(0, 5, 0));
  EXPECT_TRUE(log.events.empty());
  s.world.time().setTimeScale(1);
  // The zone's top is at y = 2 and a trigger does not hold the ball up, so it falls into the zone
  // and enters once. This also shows that the stopped steps left the simulation able to go on.
  s.steps(50);
  EXPECT_LT(ball.transform().position().y, 4);
  EXPECT_EQ(log.changes(), (Events{"enter Ball"}));
}

// Stays are made only for pairs with a listener, and a listener added later hears them from
// the next step.
class EnterOnly : public Component {
 public:
  static constexpr const char* kTypeName = "EnterOnly";
  int enters = 0;
  // Overrides only the enter, so a zone with just this component has a trigger listener but none
  // for stays.
  void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST(Contacts, StaysReachAListenerAddedWhileTouching) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  auto* quiet = zone.gameObject().addComponent<EnterOnly>();
  s.controller("Mover", {0, 0, 0});
  s.steps(3);
  EXPECT_EQ(quiet->enters, 1);
  // Added three steps after the contact began. It gets one stay for each of the next two steps,
  // and the enter that has passed is not repeated for it.
  ContactLog& log = s.log(zone);
  s.steps(2);
  EXPECT_EQ(log.count("stay Mover"), 2);
  EXPECT_EQ(log.count("enter Mover"), 0) << "it came in after the enter";
}

// Two boxes that touched keep touching until they are more than 0.01 apart. A pair the
// broadphase makes again (its zone's layer changed) remembers that they touched.
TEST(Contacts, ABoxJustOffAZoneItTouchedStaysTouchingWhenThePairIsMadeAgain) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  ContactLog& log = s.log(zone);
  BoxCollider& box = s.box("Box", {1.2f, 1, 0});
  s.body(box, true);
  s.steps(2);
  box.transform().setPosition({1.505f, 1, 0});  // 0.005 off the zone's side
  s.steps(2);
  zone.gameObject().setLayer(3);
  s.steps(2);
  EXPECT_EQ(log.changes(), (Events{"enter Box"}));
  box.transform().setPosition({1.52f, 1, 0});
  s.steps(2);
  EXPECT_EQ(log.changes(), (Events{"enter Box", "exit Box"}));
}

TEST(Contacts, StaysEndWithTheirLastListener) {
  Scene s;
  BoxCollider& zone = s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  zone.gameObject().addComponent<EnterOnly>();
  ContactLog& first = s.log(zone);
  s.controller("Mover", {0, 0, 0});
  s.steps(2);
  EXPECT_TRUE(zone.gameObject().hearsTriggerStay());
  s.world.destroy(first);
  s.steps(1);
  EXPECT_FALSE(zone.gameObject().hearsTriggerStay());
  ContactLog& again = s.log(zone);
  s.steps(2);
  EXPECT_EQ(again.count("stay Mover"), 2);
}

}  // namespace
}  // namespace physics_test
