// The area blast: who its sphere catches, the ragdoll each name calls for, the impulse and
// its falloff, the skipped bodies that spread it over frames, the clean-up at 8.4 s and the
// restore at 8.5 s with the gang members' AI running again, and what it does without its
// references or with entries whose objects are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/blast/ExplosionScript.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using namespace story;
using common::AIState;

namespace {

// Counts the entries whose object still exists. A Ref gives null once its object is gone, so the
// result can be smaller than the size of the list.
template <class T>
int live(const std::vector<Ref<T>>& list) {
  int n = 0;
  for (const Ref<T>& r : list) n += r.get() != nullptr;
  return n;
}

struct Blast : ::testing::Test {
  World world;
  GameObject* player = nullptr;
  GameObject* ball = nullptr;
  ExplosionScript* blast = nullptr;

  void SetUp() override {
    world.createObject("Ground").addComponent<GroundCollider>();
    player = &fighter("Player", "Player", {0, 0, 0});
    ball = &world.createObject("Ball");
    ball->setTag("Ball");
    ball->transform().setPosition({0, 0.5f, -40});
    ball->addComponent<SphereCollider>();
    ball->addComponent<Rigidbody>()->setUseGravity(false);
    ball->setActive(false);
    blast = world.createObject("BallTransformation").addComponent<ExplosionScript>();
    blast->Player = Ref<GameObject>(*player);
    blast->ball = Ref<GameObject>(*ball);
    blast->badguyRagdoll = ragdoll("BadGuyRagdoll");
    blast->badGirlRagdoll = ragdoll("BadGirlRagdoll");
    blast->civilFemaleRagDoll = ragdoll("FemaleRagdoll");
    blast->civilFatherRagDoll = ragdoll("FatherRagdoll");
    blast->civilMotherRagDoll = ragdoll("MotherRagdoll");
    world.step();
  }

  // A weightless tumbling dummy: one body, the figure's colliders on it and a child.
  Ref<GameObject> ragdoll(const std::string& name) {
    GameObject& t = world.createTemplate(name);
    auto* rb = t.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setMass(80);
    t.addComponent<SphereCollider>()->setRadius(0.3f);
    GameObject& head = world.createTemplate(name + "Head");
    head.transform().setParent(&t.transform(), false);
    head.transform().setLocalPosition({0, 0.6f, 0});
    head.addComponent<SphereCollider>()->setRadius(0.15f);
    return Ref<GameObject>(t);
  }
  GameObject& fighter(const std::string& name, const std::string& tag, Vec3 at) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<CharacterController>()->setCenter({0, 1, 0});
    o.addComponent<StatusC>();
    return o;
  }
  // A gang member or civilian as the scenes have them: its fighter AI and a capsule.
  GameObject& character(const std::string& name, const std::string& tag, Vec3 at) {
    GameObject& o = fighter(name, tag, at);
    if (tag == "Enemy" || tag == "civil") o.addComponent<AIsetC>();
    return o;
  }
  int made(const std::string& templateName) const {
    int n = 0;
    for (GameObject* o : world.allObjects()) n += o->name() == templateName + "(Clone)" && !o->destroying();
    return n;
  }
  Rigidbody* ragdollBody(const std::string& templateName) const {
    for (GameObject* o : world.allObjects())
      if (o->name() == templateName + "(Clone)" && !o->destroying()) return o->getComponent<Rigidbody>();
    return nullptr;
  }
  // Blast now; the sphere is taken at the next frame.
  void go() {
    blast->StartExplosion();
    world.step();
  }
};

// One row of the table. The thrown column is read only when ownBody is set, because the other
// characters carry no Rigidbody whose velocity could be checked.
struct CatchCase {
  const char* label;
  const char* name;
  const char* tag;
  float away;            // from the player, along x
  bool ownBody;          // the character's collider carries a rigid body of its own
  const char* ragdoll;   // template copied in its place, or "" when it is left standing
  bool thrown;           // its own body is thrown
};

class Catches : public Blast, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(Catches, ByDistanceTagAndName) {
  const CatchCase& c = GetParam();
  GameObject* built = nullptr;
  if (c.ownBody) {
    built = &world.createObject(c.name);
    built->setTag(c.tag);
    built->transform().setPosition({c.away, 1, 0});
    built->addComponent<CapsuleCollider>();
    built->addComponent<Rigidbody>()->setUseGravity(false);
  } else {
    built = &character(c.name, c.tag, {c.away, 0, 0});
  }
  GameObject& who = *built;
  world.step();
  const int before = live(ExplosionScript::Enemies);
  go();
  const bool swapped = std::string(c.ragdoll) != "";
  EXPECT_EQ(who.activeSelf(), !swapped);
  EXPECT_EQ(live(ExplosionScript::Enemies) - before, swapped ? 1 : 0);
  for (const char* t : {"BadGuyRagdoll", "BadGirlRagdoll", "FemaleRagdoll", "FatherRagdoll", "MotherRagdoll"})
    EXPECT_EQ(made(t), t == std::string(c.ragdoll) ? 1 : 0) << t;
  if (c.ownBody) {
    EXPECT_EQ(math::length(who.getComponent<Rigidbody>()->velocity()) > 0, c.thrown);
  }
  if (auto* ai = who.getComponent<AIsetC>(); ai && std::string(c.name) == "Gangster") {
    EXPECT_EQ(ai->enabled(), !swapped) << "a gang member's AI is off while it lies";
  }
}

// The rows at 31 and 33 bracket the edge of the sphere. The gangster with a body of its own is
// thrown as it stands and gets no ragdoll, and names without a ragdoll leave the character
// standing. The label becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    ExplosionScript, Catches,
    ::testing::Values(CatchCase{"GangsterNear", "Gangster", "Enemy", 10, false, "BadGuyRagdoll", false},
                      CatchCase{"GangsterInsideTheEdge", "Gangster", "Enemy", 31, false, "BadGuyRagdoll", false},
                      CatchCase{"GangsterOutside", "Gangster", "Enemy", 33, false, "", false},
                      CatchCase{"GangsterFemale", "Gangster_Female", "Enemy", 5, false, "BadGirlRagdoll", false},
                      CatchCase{"OtherEnemyName", "Boss", "Enemy", 5, false, "", false},
                      CatchCase{"GangsterOnItsOwnBody", "Gangster", "Enemy", 5, true, "", true},
                      CatchCase{"UntaggedGangster", "Gangster", "Untagged", 5, false, "", false},
                      CatchCase{"FemaleCivilian", "femaleCiv", "civil", 5, false, "FemaleRagdoll", false},
                      CatchCase{"Mother", "motherCiv", "civil", 5, false, "MotherRagdoll", false},
                      CatchCase{"Father", "MaleCiv", "civil", 5, false, "FatherRagdoll", false},
                      CatchCase{"UnknownCivilian", "Walker", "civil", 5, false, "", false}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(Blast, RagdollIsThrownFromBelowTheCentreAndFallsOffWithDistance) {
  for (float away : {4.0f, 16.0f, 28.0f}) {
    SCOPED_TRACE(away);
    character("Gangster", "Enemy", {away, 0, 0});
    world.step();
    go();
    Rigidbody* rb = ragdollBody("BadGuyRagdoll");
    ASSERT_NE(rb, nullptr);
    const Vec3 centre = player->transform().position();
    const Vec3 from = centre - Vec3{0, blast->multiple, 0};
    const Vec3 com = rb->worldCenterOfMass();
    const float falloff = 1 - math::length(com - centre) / blast->radius();
    const Vec3 expected = math::normalized(com - from) * (blast->strength() * falloff / rb->mass());
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, expected.z, 1e-3f);
    world.runSeconds(ExplosionScript::kRestoreSeconds);
    for (GameObject* o : world.allObjects())
      if (o->name() == "Gangster") world.destroy(*o);
    world.step();
  }
}

TEST_F(Blast, SkippedMeleeAndBallBodiesSpreadTheImpulsesOverThreeFrames) {
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 10; ++i) {
    // A fan, nearest first, so no two thrown bodies meet.
    const float angle = 0.6f * static_cast<float>(i);
    const float d = 2 + static_cast<float>(i);
    GameObject& o = world.createObject(i == 2 ? "Melee(Clone)" : "Crate");
    if (i == 6) o.setTag("Ball");
    o.transform().setPosition({d * std::cos(angle), 1, d * std::sin(angle)});
    o.addComponent<SphereCollider>()->setRadius(0.2f);
    auto* rb = o.addComponent<Rigidbody>();
    rb->setUseGravity(false);
    bodies.push_back(rb);
  }
  world.step();
  auto thrown = [&] {
    int n = 0;
    for (Rigidbody* rb : bodies) n += math::length(rb->velocity()) > 0;
    return n;
  };
  go();
  EXPECT_EQ(thrown(), 2);
  world.step();
  EXPECT_EQ(thrown(), 5);
  world.step();
  EXPECT_EQ(thrown(), 8);
  EXPECT_EQ(math::length(bodies[2]->velocity()), 0) << "the melee carrier is never thrown";
  EXPECT_EQ(math::length(bodies[6]->velocity()), 0) << "nor the ball";
}

TEST_F(Blast, MovingCentreCarriesTheLaterImpulsesWithIt) {
  GameObject& skipped = world.createObject("Melee(Clone)");
  skipped.transform().setPosition({1, 1, 0});
  skipped.addComponent<SphereCollider>()->setRadius(0.2f);
  skipped.addComponent<Rigidbody>()->setUseGravity(false);
  GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition({0, 1, 10});
  crate.addComponent<SphereCollider>()->setRadius(0.2f);
  auto* rb = crate.addComponent<Rigidbody>();
  rb->setUseGravity(false);
  world.step();
  go();
  EXPECT_EQ(math::length(rb->velocity()), 0);
  player->transform().setPosition({0, 0, 20});  // now beyond the crate
  world.step();
  EXPECT_LT(rb->velocity().z, 0) << "thrown away from where the centre is now";
}

TEST_F(Blast, BallIsTheCentreWhileThePlayerIsHidden) {
  GameObject& nearPlayer = character("Gangster", "Enemy", {5, 0, 0});
  GameObject& nearBall = character("Gangster", "Enemy", {5, 0, -40});
  player->setActive(false);
  ball->setActive(true);
  world.step();
  go();
  EXPECT_TRUE(nearPlayer.activeSelf());
  EXPECT_FALSE(nearBall.activeSelf());
}

TEST_F(Blast, RagdollsGoAtEightPointFourAndCharactersComeBackAtEightPointFive) {
  GameObject& gang = character("Gangster", "Enemy", {6, 0, 0});
  GameObject& girl = character("Gangster_Female", "Enemy", {0, 0, 6});
  GameObject& civ = character("MaleCiv", "civil", {-6, 0, 0});
  world.step();
  auto* ai = gang.getComponent<AIsetC>();
  // Hiding ends its routines mid-way: a knock-back and an attack left unfinished.
  ai->Flinch({0, 0, 0});
  // These values stand for a routine that was cut off when the object was hidden. If the restore
  // only switched the AI back on, the gang member would stay frozen and pausing.
  ai->freeze = true;
  ai->followState = AIState::Pausing;
  const float t0 = world.time().time();
  blast->StartExplosion();
  // Stops at the first frame at or past t, so it can overshoot by less than a frame. At 60 frames
  // a second, 8.38 ends before 8.397 and so still ahead of the clean-up at 8.4.
  auto runTo = [&](float t) {
    while (world.time().time() - t0 < t) world.step();
  };
  runTo(8.38f);
  EXPECT_EQ(made("BadGuyRagdoll") + made("BadGirlRagdoll") + made("FatherRagdoll"), 3);
  EXPECT_FALSE(gang.activeSelf() || girl.activeSelf() || civ.activeSelf());
  EXPECT_FALSE(ai->enabled());
  runTo(8.45f);
  EXPECT_EQ(made("BadGuyRagdoll") + made("BadGirlRagdoll") + made("FatherRagdoll"), 0);
  EXPECT_EQ(live(ExplosionScript::destroyRag), 0);
  EXPECT_FALSE(gang.activeSelf() || girl.activeSelf() || civ.activeSelf()) << "the characters still lie";
  runTo(8.52f);
  EXPECT_TRUE(gang.activeSelf() && girl.activeSelf() && civ.activeSelf());
  EXPECT_EQ(live(ExplosionScript::Enemies), 0);
  EXPECT_TRUE(ai->enabled());
  EXPECT_EQ(ai->followState, AIState::Moving);
  EXPECT_FALSE(ai->freeze || ai->flinch);
  EXPECT_EQ(girl.getComponent<AIsetC>()->followState, AIState::Moving);
  // The player is at the origin and the gang member starts at x 6, so a falling x means that it is
  // walking towards the player.
  const Vec3 before = gang.transform().position();
  world.runFrames(10);
  EXPECT_LT(gang.transform().position().x, before.x) << "it comes after the player again";
}

// Both blasts write to the same static lists, and a clean-up handles whatever is in them. The
// first blast's clean-up at 8.4 and 8.5 s therefore also ends the second one, started at 3 s,
// which would otherwise have lasted until about 11.5 s.
TEST_F(Blast, TwoBlastsComeBackTogetherWithTheFirstsCleanUp) {
  GameObject& first = character("Gangster", "Enemy", {6, 0, 0});
  GameObject& second = character("Gangster_Female", "Enemy", {60, 0, 0});
  world.step();
  const float t0 = world.time().time();
  auto runTo = [&](float t) {
    while (world.time().time() - t0 < t) world.step();
  };
  blast->StartExplosion();
  runTo(3);
  // From x 55 the second character is 5 away, while the first is 49 away and already hidden.
  player->transform().setPosition({55, 0, 0});
  blast->StartExplosion();
  runTo(3.1f);
  ASSERT_FALSE(first.activeSelf() || second.activeSelf());
  runTo(8.52f);
  EXPECT_TRUE(first.activeSelf() && second.activeSelf());
  EXPECT_EQ(made("BadGirlRagdoll"), 0) << "the second blast's ragdoll went with the first clean-up";
  runTo(11.6f);
  EXPECT_TRUE(first.activeSelf() && second.activeSelf()) << "the second clean-up finds nothing";
}

// The entries outlive the component that made them because the lists are static. The blast is
// destroyed at 1 s, so nothing happens at its own 8.4 s. The other instance starts its delays at 2
// s and finishes at 10.4 and 10.5 s.
TEST_F(Blast, AnotherInstancesCleanUpHandlesWhatABlastLeft) {
  GameObject& gang = character("Gangster", "Enemy", {6, 0, 0});
  world.step();
  const float t0 = world.time().time();
  auto runTo = [&](float t) {
    while (world.time().time() - t0 < t) world.step();
  };
  go();
  ASSERT_FALSE(gang.activeSelf());
  runTo(1);
  world.destroy(blast->gameObject());  // its own clean-ups end with it
  runTo(2);
  // This instance is given no player, ball or ragdoll templates; the two clean-up routines need
  // only the shared lists.
  auto* other = world.createObject("OtherTransformation").addComponent<ExplosionScript>();
  other->DestroyRagDolls();
  other->ActiveChracters();
  runTo(9);
  EXPECT_FALSE(gang.activeSelf());
  EXPECT_EQ(made("BadGuyRagdoll"), 1);
  runTo(10.45f);
  EXPECT_EQ(made("BadGuyRagdoll"), 0);
  runTo(10.55f);
  EXPECT_TRUE(gang.activeSelf());
  EXPECT_TRUE(gang.getComponent<AIsetC>()->enabled());
}

// One row for each missing part. The hidden column says whether the character is still taken away
// by the blast in spite of what is missing.
struct MissingCase {
  const char* label;
  const char* name;
  const char* tag;
  const char* line;  // part of the console line
  bool hidden;
};

class Missing : public Blast, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(Missing, IsReportedAndTheRestGoesOn) {
  const MissingCase& m = GetParam();
  blast->badGirlRagdoll = nullptr;
  // A template with a collider but no Rigidbody can be copied in the mother's place, but there is
  // nothing to throw.
  GameObject& bare = world.createTemplate("BareRagdoll");
  bare.addComponent<SphereCollider>();
  blast->civilMotherRagDoll = Ref<GameObject>(bare);
  // Built with fighter(), so it has no AIsetC in any row. The other gangster does have one, which
  // keeps the count of the "without an AIsetC" line at one.
  GameObject& who = fighter(m.name, m.tag, {5, 0, 0});
  GameObject& other = character("Gangster", "Enemy", {-5, 0, 0});
  world.step();
  go();
  EXPECT_EQ(world.console().countContaining(m.line), 1) << m.line;
  EXPECT_EQ(who.activeSelf(), !m.hidden);
  EXPECT_FALSE(other.activeSelf()) << "the others are still caught";
  world.runSeconds(ExplosionScript::kRestoreSeconds + 0.1f);
  // Hidden or left standing, both must be active once the restore time has passed.
  EXPECT_TRUE(who.activeSelf() && other.activeSelf());
}

// Without a ragdoll to put in its place the character is left standing. When the ragdoll exists
// but lacks its body, or the character lacks its AI, the swap still happens.
INSTANTIATE_TEST_SUITE_P(
    ExplosionScript, Missing,
    ::testing::Values(MissingCase{"NoRagdollTemplate", "Gangster_Female", "Enemy", "has no badGirlRagdoll", false},
                      MissingCase{"RagdollWithoutBody", "motherCiv", "civil", "a ragdoll without a Rigidbody", true},
                      MissingCase{"GangsterWithoutAi", "Gangster", "Enemy", "without an AIsetC", true},
                      MissingCase{"CivilianWithoutRagdoll", "Walker", "civil", "no ragdoll for this civilian", false}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(Blast, WithoutAnActiveCentreThereIsNoBlast) {
  GameObject& gang = character("Gangster", "Enemy", {5, 0, 0});
  // SetUp already leaves the ball inactive, so hiding the player removes the last possible centre.
  player->setActive(false);
  world.step();
  go();
  EXPECT_TRUE(gang.activeSelf());
  EXPECT_EQ(world.console().countContaining("neither an active Player nor ball"), 1);
}

TEST_F(Blast, EntriesWhoseObjectsAreGoneAreSkipped) {
  GameObject& gone = character("Gangster", "Enemy", {5, 0, 0});
  GameObject& stays = character("Gangster_Female", "Enemy", {-5, 0, 0});
  world.step();
  go();
  ASSERT_FALSE(gone.activeSelf() || stays.activeSelf());
  // Each list now holds one dead and one living entry: the first character is gone but its ragdoll
  // remains, and the second character remains but its ragdoll is destroyed.
  world.destroy(gone);
  for (GameObject* o : world.allObjects())
    if (o->name() == "BadGirlRagdoll(Clone)") world.destroy(*o);
  world.runSeconds(ExplosionScript::kRestoreSeconds + 0.1f);
  EXPECT_TRUE(stays.activeSelf());
  EXPECT_EQ(made("BadGuyRagdoll"), 0);
  // Checks the size and not live(), so the entry of the destroyed character must have been removed
  // as well.
  EXPECT_TRUE(ExplosionScript::Enemies.empty());
}

TEST_F(Blast, BodyDestroyedDuringASkippedFrameIsPassedOver) {
  GameObject& skipped = world.createObject("Melee(Clone)");
  skipped.transform().setPosition({1, 1, 0});
  skipped.addComponent<SphereCollider>()->setRadius(0.2f);
  skipped.addComponent<Rigidbody>()->setUseGravity(false);
  GameObject& crate = world.createObject("Crate");
  crate.transform().setPosition({5, 1, 0});
  crate.addComponent<SphereCollider>()->setRadius(0.2f);
  crate.addComponent<Rigidbody>()->setUseGravity(false);
  GameObject& last = world.createObject("Crate");
  last.transform().setPosition({8, 1, 0});
  last.addComponent<SphereCollider>()->setRadius(0.2f);
  auto* rb = last.addComponent<Rigidbody>();
  rb->setUseGravity(false);
  world.step();
  go();
  world.destroyImmediate(crate);
  world.step();
  EXPECT_GT(rb->velocity().x, 0);
}

}  // namespace
