// The hand and gaze inverse kinematics of a model: full weights on the goals while on,
// nothing while off, and its "IK" line kept off the console.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "story/player/rig/Ikscript.h"

using namespace engine;
using story::Ikscript;

namespace {

// Gives a model one animator layer with its IK pass on and a single state, and ties the script to
// that animator by hand. Goals are left unset so that each test picks its own.
class IkscriptTest : public ::testing::Test {
 protected:
  IkscriptTest() {
    animator = model.addComponent<Animator>();
    AnimatorLayer base;
    base.name = "Base";
    base.ikPass = true;
    base.states.push_back({});
    base.states[0].name = "Carry";
    animator->layers.push_back(base);
    ik = model.addComponent<Ikscript>();
    ik->animator = *animator;
    hand.transform().setPositionAndRotation({0.4f, 1.1f, 0.3f}, math::euler(0, 90, 0));
    look.transform().setPosition({0, 1.6f, 5});
    world.step();
  }

  World world;
  // The world is declared above the objects because they are created from it during
  // initialisation.
  GameObject& model = world.createObject("Model");
  GameObject& hand = world.createObject("BagHandle");
  GameObject& look = world.createObject("Tessaly");
  Animator* animator = nullptr;
  Ikscript* ik = nullptr;
};

TEST_F(IkscriptTest, WhileOnTheHandAndGazeTakeTheirGoalsAtFullWeight) {
  struct Case {
    const char* what;
    bool handSet, lookSet;
  };
  // All cases run on the same script in this order, so they also show weights falling: the gaze
  // drops from 1 to 0 in the second case and the hand in the third.
  const Case cases[] = {
      {"both goals", true, true},
      {"the hand only", true, false},
      {"the gaze only", false, true},
      {"no goal", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ik->ikActive = true;
    ik->rightHandObj = c.handSet ? Ref<GameObject>(hand) : nullptr;
    ik->lookObj = c.lookSet ? Ref<GameObject>(look) : nullptr;
    world.step();
    EXPECT_FLOAT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), c.handSet ? 1 : 0);
    EXPECT_FLOAT_EQ(animator->getIKRotationWeight(AvatarIKGoal::RightHand), c.handSet ? 1 : 0);
    EXPECT_FLOAT_EQ(animator->getLookAtWeight(), c.lookSet ? 1 : 0);
    if (c.handSet) {
      EXPECT_EQ(animator->getIKPosition(AvatarIKGoal::RightHand), hand.transform().position());
      // Compared as rotations and not by component, since a quaternion and its negative describe
      // the same rotation.
      EXPECT_TRUE(math::sameRotation(animator->getIKRotation(AvatarIKGoal::RightHand), hand.transform().rotation()));
    }
    if (c.lookSet) {
      EXPECT_EQ(animator->getLookAtPosition(), look.transform().position());
    }
    EXPECT_FLOAT_EQ(animator->getIKPositionWeight(AvatarIKGoal::LeftHand), 0) << "the left hand is left alone";
  }
}

// The goal is read anew on each pass, so moving the object is enough and it need not be assigned
// again.
TEST_F(IkscriptTest, TheGoalsFollowTheirObjects) {
  ik->ikActive = true;
  ik->rightHandObj = hand;
  world.step();
  hand.transform().setPosition({1, 1, 1});
  world.step();
  EXPECT_EQ(animator->getIKPosition(AvatarIKGoal::RightHand), Vec3(1, 1, 1));
}

// Both objects stay assigned, so the switch alone must bring the weights down from 1 to 0.
TEST_F(IkscriptTest, SwitchedOffEveryWeightIsZero) {
  ik->rightHandObj = hand;
  ik->lookObj = look;
  ik->ikActive = true;
  world.step();
  ik->ikActive = false;  // the bag is put down
  world.step();
  EXPECT_FLOAT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), 0);
  EXPECT_FLOAT_EQ(animator->getIKRotationWeight(AvatarIKGoal::RightHand), 0);
  EXPECT_FLOAT_EQ(animator->getLookAtWeight(), 0);
}

TEST_F(IkscriptTest, TheIkLineGoesToItsCounterOncePerPassWhileOn) {
  ik->rightHandObj = hand;
  // Three frames while off count nothing, even though a hand goal is set.
  world.runFrames(3);
  EXPECT_EQ(ik->ikLines, 0);
  ik->ikActive = true;
  // One pass per frame: five frames give five lines.
  world.runFrames(5);
  EXPECT_EQ(ik->ikLines, 5);
  ik->animator = nullptr;  // no state machine set: the pass does nothing
  world.runFrames(2);
  EXPECT_EQ(ik->ikLines, 5);
  // The weight of 1 from the last active pass does not linger after the script has lost its
  // animator.
  EXPECT_FLOAT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), 0);
  // The passes are visible in the counter alone, and the console stays free of them.
  EXPECT_EQ(world.console().count("IK"), 0);
}

}  // namespace
