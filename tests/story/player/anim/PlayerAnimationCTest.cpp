#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/view/Camera.h"
#include "story/player/anim/PlayerAnimationC.h"
#include "story/player/camera/ARPGcameraC.h"
#include "story/player/combat/SwitchAimModeC.h"
#include "tests/story/player/FighterKit.h"

using namespace engine;
using namespace story;

namespace {

TEST(PlayerAnimationCTest, AClipPlayerSaysHurtWhenItsHurtClipIsLayeredAndTurnsTheStateMachineOff) {
  for (const bool withHurt : {true, false}) {
    SCOPED_TRACE(withHurt);
    World world;
    storytest::FighterKit kit{world};
    PlayerAnimationC* clips = nullptr;
    kit.build(false, [&](GameObject& p) {
      // Set to true beforehand, so the false below can only come from the clip player starting.
      kit.attack->useMecanim = true;
      kit.animation->addClip("ouch", 0.3f);
      clips = p.addComponent<PlayerAnimationC>();
      if (withHurt) clips->hurt = "ouch";
    });
    world.step();
    EXPECT_FALSE(kit.attack->useMecanim);
    EXPECT_EQ(world.console().contains("hurt"), withHurt);
    // The clip exists in both runs. It moves to layer 5 only when the hurt field names it and
    // otherwise stays on 0.
    EXPECT_EQ(kit.animation->state("ouch")->layer, withHurt ? 5 : 0);
  }
}

TEST(PlayerMecanimAnimationCTest, WithoutAnAnimatorTheFlagsAreStillCopied) {
  World world;
  storytest::FighterKit kit{world};
  kit.build(true, [&](GameObject&) { kit.attack->useMecanim = false; });
  world.step();
  EXPECT_TRUE(kit.attack->useMecanim);
  // The animator is taken away after the start, so the next step must still copy isCasting into
  // attacking and flinch into flinch, with no machine to pass them to.
  kit.mecanim->animator.reset();
  kit.attack->isCasting = true;
  kit.attack->flinch = true;
  world.step();
  EXPECT_TRUE(kit.mecanim->attacking);
  EXPECT_TRUE(kit.mecanim->flinch);
  EXPECT_EQ(kit.mecanim->boundAnimator(), nullptr);
}

TEST(PlayerMecanimAnimationCTest, TheRigsModelSwitchRebindsTheFeed) {
  World world;
  storytest::FighterKit kit{world};
  kit.build(true);
  world.step();
  GameObject& second = world.createObject("Second");
  Animator& secondMachine = storytest::addAnimator(second, {});
  // From here on the flags go to the second machine alone; the first must not get the flinch
  // raised after the switch.
  kit.mecanim->useRigModel(second, &secondMachine);
  kit.attack->flinch = true;
  world.step();
  EXPECT_EQ(kit.mecanim->boundAnimator(), &secondMachine);
  EXPECT_TRUE(secondMachine.getBool("hurt"));
  EXPECT_FALSE(kit.machine->getBool("hurt"));
}

TEST(SwitchAimModeCTest, PTogglesTheAimAndSetsUpTheCamera) {
  World world;
  storytest::FighterKit kit{world};
  GameObject& cam = world.createObject("Main Camera");
  cam.addComponent<Camera>();
  auto* orbit = cam.addComponent<ARPGcameraC>();
  GameObject& shoulder = world.createObject("Shoulder");
  kit.build(false, [&](GameObject& p) {
    kit.attack->Maincam = Ref<GameObject>(cam);
    kit.attack->cameraZoomPoint = Ref<GameObject>(shoulder);
    p.addComponent<SwitchAimModeC>();
  });
  world.step();
  world.input().setKey("p", true);
  world.step();
  world.input().setKey("p", false);
  EXPECT_EQ(kit.attack->aimingType, common::AimType::Raycast);
  EXPECT_EQ(orbit->target, Ref<GameObject>(shoulder));
  EXPECT_FLOAT_EQ(orbit->targetHeight, 1.2f);
  EXPECT_TRUE(orbit->lockOn);
  // A step with the key up, so the next press counts as a new one. It then undoes the first:
  // normal aim, the player as target, height 1.6 and no lock.
  world.step();
  world.input().setKey("p", true);
  world.step();
  EXPECT_EQ(kit.attack->aimingType, common::AimType::Normal);
  EXPECT_EQ(orbit->target, Ref<GameObject>(*kit.player));
  EXPECT_FLOAT_EQ(orbit->targetHeight, 1.6f);
  EXPECT_FALSE(orbit->lockOn);
}

}  // namespace
