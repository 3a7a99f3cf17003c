// The objective arrow, the goal, the success zone, the breakable object and the tapped
// chest, each against the level actions it calls; and what each does without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/Camera.h"
#include "story/levels/props/ActivateChest.h"
#include "story/levels/props/DetectBall.h"
#include "story/levels/props/GenerateRigidBody.h"
#include "story/levels/props/SuccessDetection.h"
#include "story/levels/props/arrow.h"
#include "story/player/saves/StoryKeys.h"
#include "story/levels/actions/UsefulFunctions.h"

using namespace engine;

namespace {

class LevelPropsTest : public ::testing::Test {
 protected:
  LevelPropsTest() { actions = world.createObject("Driver").addComponent<story::UsefulFunctions>(); }
  Collider& visitor(const char* tag) {
    GameObject& o = world.createObject(tag);
    o.setTag(tag);
    return *o.addComponent<BoxCollider>();
  }
  int successes() { return world.console().count("success reported"); }
  World world;
  story::UsefulFunctions* actions = nullptr;
};

TEST_F(LevelPropsTest, TheArrowFollowsTheCurrentTargetAfterAnAdvance) {
  for (float x : {10.0f, -10.0f}) {
    GameObject& t = world.createObject("Target");
    t.transform().setPosition({x, 0, 0});
    actions->currentTargets.push_back(Ref<GameObject>(t));
  }
  auto* pointer = world.createObject("Arrow").addComponent<story::arrow>();
  world.step();
  EXPECT_NEAR(pointer->transform().forward().x, 1, 1e-4) << "it picks the first target itself";

  world.destroy(actions->currentTargets[0]);
  actions->currentTargetIndex = 1;
  world.step();
  world.step();
  EXPECT_NEAR(pointer->transform().forward().x, -1, 1e-4);

  // Past the last target it keeps asking, without effect.
  world.destroy(actions->currentTargets[1]);
  actions->currentTargetIndex = 2;
  const std::size_t lines = world.console().lines().size();
  world.runFrames(3);
  EXPECT_FALSE(pointer->target);
  EXPECT_EQ(world.console().lines().size(), lines);
}

TEST_F(LevelPropsTest, TheGoalCountsOnlyTheBall) {
  auto* goal = world.createObject("Goal").addComponent<story::DetectBall>();
  goal->OnTriggerEnter(visitor("ball"));
  goal->OnTriggerEnter(visitor("Ball"));
  goal->OnTriggerEnter(visitor("Player"));
  // The goal action runs once; this level has no football to send back.
  EXPECT_EQ(world.console().countContaining("the goal is not counted"), 1);
}

TEST_F(LevelPropsTest, TheSuccessZoneByQuestAndVisitor) {
  auto* zone = world.createObject("Finish").addComponent<story::SuccessDetection>();
  GameObject& doctor = world.createObject("Doctor");
  doctor.setActive(false);
  actions->doctorFollowing = doctor;
  struct Case {
    int quest;
    const char* tag;
    int successes;
  };
  for (const Case& c : std::vector<Case>{{2, "Player", 1}, {2, "Enemy", 0}, {8, "Player", 0}}) {
    SCOPED_TRACE(std::to_string(c.quest) + " " + c.tag);
    story::keys::kQuest.set(world.prefs(), c.quest);
    const int before = successes();
    zone->OnTriggerEnter(visitor(c.tag));
    zone->OnTriggerEnter(visitor(c.tag));  // it acts again on the next entry
    EXPECT_EQ(successes() - before, 2 * c.successes);
  }
  EXPECT_TRUE(doctor.activeSelf());
}

TEST_F(LevelPropsTest, AMeleeHitBreaksTheObjectApartAndWins) {
  GameObject& crate = world.createObject("Crate");
  auto* breakable = crate.addComponent<story::GenerateRigidBody>();
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 3; ++i) {
    GameObject& piece = world.createObject("Piece");
    piece.transform().setParent(&crate.transform(), false);
    piece.transform().setLocalPosition({float(i) * 2, 5, 0});
    piece.addComponent<BoxCollider>();
    pieces.push_back(&piece);
  }
  pieces[1]->addComponent<Rigidbody>()->setUseGravity(false);
  world.step();
  breakable->OnTriggerEnter(visitor("Enemy"));
  EXPECT_EQ(successes(), 0);
  breakable->OnTriggerEnter(visitor("Melee"));
  EXPECT_EQ(successes(), 1);
  for (GameObject* piece : pieces) EXPECT_EQ(piece->getComponents<Rigidbody>().size(), 1u);
  EXPECT_FALSE(pieces[1]->getComponent<Rigidbody>()->useGravity()) << "a body it had is kept";
  world.step();
  for (GameObject* piece : pieces) EXPECT_GT(piece->getComponent<Rigidbody>()->velocity().x, 0);
  breakable->OnTriggerEnter(visitor("Melee"));
  EXPECT_EQ(successes(), 2);
}

// Sets up a chest that can be tapped on the screen. The camera stands 5 units in front of it at
// the same height, so the chest's centre lies straight ahead. The lid is a child of the unrotated
// chest, so its world rotation is the swing alone and can be compared with an angle directly.
class ChestTest : public ::testing::Test {
 protected:
  ChestTest() {
    GameObject& eye = world.createObject("Camera");
    eye.transform().setPosition({0, 1, -5});
    camera = eye.addComponent<Camera>();
    GameObject& box = world.createObject("Chest");
    box.transform().setPosition({0, 1, 0});
    box.addComponent<BoxCollider>();
    chest = box.addComponent<story::ActivateChest>();
    GameObject& lid = world.createObject("Lid");
    lid.transform().setParent(&box.transform(), false);
    chest->lid = Ref<GameObject>(lid);
    chest->angletobe = 90;
    world.step();
  }
  // Projects a world point to the screen, so a test aims at what the camera sees. Press and
  // release get a step each, which makes the next tap a new press; one tap therefore costs two
  // frames.
  void tap(Vec3 worldPoint) {
    const Vec3 screen = camera->worldToScreenPoint(worldPoint);
    world.input().setMousePosition({screen.x, screen.y});
    world.input().setMouseButton(0, true);
    world.step();
    world.input().setMouseButton(0, false);
    world.step();
  }
  World world;
  Camera* camera = nullptr;
  story::ActivateChest* chest = nullptr;
};

TEST_F(ChestTest, ATapOnTheChestOpensItAndTheLidStopsAtItsAngle) {
  tap({3, 1, 0});  // beside it
  EXPECT_FALSE(chest->_open);
  tap({0, 1, 0});
  EXPECT_TRUE(chest->_open);
  const Quat open = math::angleAxis(90, math::kUp);
  world.runFrames(400);
  EXPECT_TRUE(math::sameRotation(chest->lid->transform().rotation(), open));
  // The check above allows a tolerance, while this rotation is compared exactly after one more
  // frame, so even a tiny remaining movement would fail.
  const Quat settled = chest->lid->transform().rotation();
  world.step();
  EXPECT_EQ(chest->lid->transform().rotation(), settled) << "the swing has ended";
  tap({0, 1, 0});
  EXPECT_TRUE(chest->_open) << "without canClose further taps change nothing";
}

TEST_F(ChestTest, AMinimapOverTheViewLeavesTheTapToTheViewBesideIt) {
  GameObject& top = world.createObject("MinimapCamera");
  top.transform().setPositionAndRotation({20, 40, 0}, math::euler(90, 0, 0));
  auto* minimap = top.addComponent<Camera>();
  minimap->depth = 1;
  minimap->rect = {0, 0.7f, 0.2f, 0.3f};
  world.step();
  tap({0, 1, 0});
  EXPECT_TRUE(chest->_open);
}

TEST_F(ChestTest, WithCanCloseATapStopsTheSwingAndAThirdResumesIt) {
  chest->canClose = true;
  tap({0, 1, 0});
  // Few enough frames to catch the lid on its way.
  world.runFrames(3);
  tap({0, 1, 0});
  // The second tap clears the flag but does not swing the lid back; it stays at the angle it had
  // reached.
  EXPECT_FALSE(chest->_open);
  const Quat held = chest->lid->transform().rotation();
  // More than one degree proves that the swing had begun, so the ten still frames below mean a
  // stopped lid and not one that never moved.
  EXPECT_GT(math::angle(held, math::identity()), 1);
  world.runFrames(10);
  EXPECT_EQ(chest->lid->transform().rotation(), held);
  tap({0, 1, 0});
  EXPECT_TRUE(chest->_open);
}

TEST(LevelPropsWithoutActions, EachPropSaysSoAndGoesOn) {
  struct Case {
    const char* what;
    void (*enter)(World&, Collider&);
    const char* tag;
    const char* line;
  };
  const Case cases[] = {
      {"goal", [](World& w, Collider& c) { w.createObject("Goal").addComponent<story::DetectBall>()->OnTriggerEnter(c); },
       "ball", "No UsefulFunctions in the scene; the goal is not counted"},
      {"success zone",
       [](World& w, Collider& c) { w.createObject("Finish").addComponent<story::SuccessDetection>()->OnTriggerEnter(c); },
       "Player", "No UsefulFunctions in the scene; the zone does nothing"},
      {"breakable", [](World& w, Collider& c) {
         auto* crate = w.createObject("Crate").addComponent<story::GenerateRigidBody>();
         w.step();
         crate->OnTriggerEnter(c);
       }, "Melee", "No UsefulFunctions found at start; the break is not reported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    GameObject& o = w.createObject(c.tag);
    o.setTag(c.tag);
    c.enter(w, *o.addComponent<BoxCollider>());
    EXPECT_EQ(w.console().count(c.line), 1);
  }
}

}  // namespace
