#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "rpg/fighters/animation/PlayerAnimation.h"
#include "rpg/fighters/animation/PlayerMecanimAnimation.h"
#include "rpg/fighters/animation/SetAnimationSpeed.h"
#include "tests/rpg/fighters/PlayerKit.h"

using namespace engine;
using namespace rpg;

namespace {

class PlayerAnimationTest : public ::testing::Test {
 protected:
  // Declared before the kit, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  World world;
  rpg::kit::PlayerKit kit{world};
};

TEST_F(PlayerAnimationTest, ClipsFollowTheGroundAndTheAxesAndTakeTheirSpeedsAndLayers) {
  PlayerAnimation* clips = nullptr;
  kit.build([&](GameObject& p) {
    for (const char* c : {"idle", "run", "right", "left", "back", "jump", "hurt"}) kit.animation->addClip(c, 1);
    clips = p.addComponent<PlayerAnimation>();
    clips->idle = "idle";
    clips->run = "run";
    clips->right = "right";
    clips->left = "left";
    clips->back = "back";
    clips->jump = "jump";
    clips->hurt = "hurt";
    clips->runMaxAnimationSpeed = 1.4f;
    clips->backMaxAnimationSpeed = 0.8f;
    p.transform().setPosition({0, 3, 0});
  });
  // Set to the opposite on purpose, so that the false after the step can only come from the clip
  // component.
  kit.attack->useMecanim = true;
  world.step();
  EXPECT_FALSE(kit.attack->useMecanim);
  EXPECT_EQ(kit.attack->hurt, "hurt") << "taken from the clip component at creation";
  EXPECT_FLOAT_EQ(kit.animation->state("run")->speed, 1.4f);
  // The side clips take the run speed; back has a limit of its own.
  EXPECT_FLOAT_EQ(kit.animation->state("left")->speed, 1.4f);
  EXPECT_FLOAT_EQ(kit.animation->state("back")->speed, 0.8f);
  EXPECT_EQ(kit.animation->state("jump")->wrapMode, WrapMode::ClampForever);
  EXPECT_EQ(kit.animation->state("hurt")->layer, 5);

  // In the air at first, whatever the input.
  world.input().setAxis("Horizontal", 1);
  // The player starts at height 3, and five frames are too few to fall that far, so jump must win
  // over the sideways input.
  world.runFrames(5);
  EXPECT_FALSE(kit.controller->isGrounded());
  EXPECT_TRUE(kit.animation->isPlaying("jump"));
  EXPECT_FALSE(kit.animation->isPlaying("right"));
  world.input().setAxis("Horizontal", 0);
  world.runSeconds(1);
  ASSERT_TRUE(kit.controller->isGrounded());
  kit.motor->setEnabled(false);  // the clips are what is tested, not the walk
  struct Case {
    float h, v;
    const char* clip;
  };
  // Sideways input wins over forward, as in (1, 1), which gives "right". A value of 0.1 is too
  // small to count on either axis: (0.1, 1) still runs and (0, 0.1) stays idle.
  for (const Case& c : {Case{1, 1, "right"}, Case{-1, 1, "left"}, Case{0.1f, 1, "run"}, Case{0, -1, "back"},
                        Case{0, 0.1f, "idle"}}) {
    SCOPED_TRACE(c.clip);
    world.input().setAxis("Horizontal", c.h);
    world.input().setAxis("Vertical", c.v);
    // With the motor off nothing else presses the controller down, and this small move renews its
    // contact with the ground.
    kit.controller->move({0, -0.01f, 0});
    // Leaves time for the blend from the previous clip to finish, as the weight must be almost 1.
    world.runSeconds(0.5f);
    EXPECT_GT(kit.animation->state(c.clip)->weight, 0.99f);
  }
}

TEST_F(PlayerAnimationTest, TheStateMachineKeepsItsMovementWhileAttackingAndShowsTheKnockBack) {
  Animator* animator = nullptr;
  PlayerMecanimAnimation* machine = nullptr;
  kit.build([&](GameObject& p) {
    animator = p.addComponent<Animator>();
    AnimatorLayer base;
    for (const char* name : {"idle", "slash1", "slash2", "slash3", "Stunned"}) {
      AnimatorState s;
      s.name = name;
      base.states.push_back(s);
    }
    animator->layers.push_back(base);
    machine = p.addComponent<PlayerMecanimAnimation>();
  });
  world.step();
  EXPECT_TRUE(kit.attack->useMecanim);
  EXPECT_EQ(machine->animator, Ref<Animator>(animator));
  // In the air: the jump parameter holds until the first grounded frame.
  EXPECT_TRUE(animator->getBool("jump"));
  while (!kit.controller->isGrounded()) {
    EXPECT_TRUE(animator->getBool("jump"));
    world.step();
  }
  // The animation may have read the ground state before the landing in that same frame, so it gets
  // one more to clear the parameter.
  world.step();
  EXPECT_FALSE(animator->getBool("jump"));

  kit.motor->setEnabled(false);
  world.input().setAxis("Vertical", 0.6f);
  kit.controller->move({0, -0.01f, 0});
  world.step();
  EXPECT_FLOAT_EQ(animator->getFloat("vertical"), 0.6f);

  kit.attack->isCasting = true;
  // Both axes now differ from the values shown, 0.6 and 0, so any update during the cast would be
  // noticed.
  world.input().setAxis("Vertical", -1);
  world.input().setAxis("Horizontal", 1);
  kit.controller->move({0, -0.01f, 0});
  world.step();
  EXPECT_TRUE(machine->attacking);
  EXPECT_FLOAT_EQ(animator->getFloat("vertical"), 0.6f);
  EXPECT_FLOAT_EQ(animator->getFloat("horizontal"), 0);
  kit.attack->isCasting = false;

  kit.player->sendMessage("Flinch", OpArg{Vec3{1, 0, 0}});
  int hurtFrames = 0;
  // Half a second, long enough for the 0.2 s of the knock-back, 12 frames at 60 a second, to begin
  // and end inside the loop.
  for (int i = 0; i < 30; ++i) {
    world.step();
    if (animator->getBool("hurt")) {
      ++hurtFrames;
      // The input is still -1, so an unchanged 0.6 shows that the movement is held during the
      // knock-back too.
      EXPECT_FLOAT_EQ(animator->getFloat("vertical"), 0.6f);
    }
  }
  EXPECT_NEAR(hurtFrames, 12, 1) << "0.2 s";
  EXPECT_FALSE(animator->getBool("hurt"));

  // The stun state reaches it by message; a weapon change sets the weapon type.
  kit.player->sendMessage("PlayAnim", OpArg{std::string("Stunned")});
  EXPECT_TRUE(animator->isInState("Stunned"));
  machine->SetWeaponType(2, "idle");
  EXPECT_EQ(animator->getInt("weaponType"), 2);
  EXPECT_TRUE(animator->isInState("idle"));
}

TEST_F(PlayerAnimationTest, SetAnimationSpeedNeedsAModel) {
  GameObject& model = world.createObject("Model");
  auto* animation = model.addComponent<Animation>();
  animation->addClip("spin", 1);
  animation->addClip("walk", 1);
  auto* setter = world.createObject("Speeds").addComponent<SetAnimationSpeed>();
  // One clip that exists, one blank entry and one unknown name: the last two must do no harm.
  setter->animations = {"spin", "", "missing"};
  setter->model = Ref<GameObject>(model);
  auto* lost = world.createObject("NoModel").addComponent<SetAnimationSpeed>();
  (void)lost;
  world.step();
  EXPECT_FLOAT_EQ(animation->state("spin")->speed, 1.5f);
  EXPECT_FLOAT_EQ(animation->state("walk")->speed, 1);
  // Comes from the object without a model; the blank and unknown clip names must not add to the
  // count.
  EXPECT_EQ(world.console().count("Please assign the model"), 1);
}

}  // namespace
