#include <gtest/gtest.h>

#include "common/animation/ModelAnimation.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

using namespace engine;
using common::ModelAnimation;

namespace {

// A model that carries both kinds, so each test shows which one a mode reaches.
struct Model : testing::Test {
  World world;
  GameObject& model = world.createObject("Model");
  Animation* clips = model.addComponent<Animation>();
  Animator* machine = model.addComponent<Animator>();

  Model() {
    clips->addClip("Run", 1, WrapMode::Loop);
    clips->addClip("Idle", 1, WrapMode::Loop);
    clips->addClip("Slash", 1);
    AnimatorLayer& base = machine->layers.emplace_back();
    base.name = "Base";
    for (const char* name : {"Stand", "Slash", "Idle"}) base.states.emplace_back().name = name;
    world.step();
  }
};

TEST_F(Model, EachModeReachesOnlyItsOwnKind) {
  EXPECT_EQ(ModelAnimation(false, machine, &model).clips(), clips);
  EXPECT_EQ(ModelAnimation(false, machine, &model).machine(), nullptr);
  EXPECT_EQ(ModelAnimation(true, machine, &model).clips(), nullptr);
  EXPECT_EQ(ModelAnimation(true, machine, &model).machine(), machine);
  EXPECT_EQ(ModelAnimation(false, nullptr, nullptr).clips(), nullptr) << "no model, no clips";
}

TEST_F(Model, ClipsFadeAndPlayWhereAStateMachineTakesTheBoolAndTheState) {
  for (bool mecanim : {false, true}) {
    SCOPED_TRACE(mecanim ? "state machine" : "clips");
    const ModelAnimation animation(mecanim, machine, &model);
    animation.setOrFade("run", true, "Run", 0.2f);
    EXPECT_EQ(machine->getBool("run"), mecanim);
    EXPECT_EQ(clips->isPlaying("Run"), !mecanim);
    animation.playNow("Slash");
    EXPECT_EQ(machine->isInState("Slash"), mecanim);
    world.step();
    EXPECT_EQ(clips->isPlaying("Slash"), !mecanim);
    animation.play("Idle");
    EXPECT_EQ(machine->isInState("Idle"), mecanim);
    EXPECT_EQ(clips->isPlaying("Idle"), !mecanim);
    clips->stop();
    machine->play("Stand");
    machine->setBool("run", false);
  }
}

TEST_F(Model, WithoutEitherKindNothingHappens) {
  GameObject& bare = world.createObject("Bare");
  for (bool mecanim : {false, true}) {
    SCOPED_TRACE(mecanim ? "state machine" : "clips");
    const ModelAnimation animation(mecanim, nullptr, &bare);
    animation.setOrFade("run", true, "Run", 0.2f);
    animation.play("Idle");
    animation.playNow("Slash");
    EXPECT_EQ(animation.clips(), nullptr);
    EXPECT_EQ(animation.machine(), nullptr);
  }
}

TEST_F(Model, AFighterInStateMachineModeTakesTheModelsMachineWhenNoneIsSet) {
  Ref<Animator> found;
  common::findMachine(false, found, model);
  EXPECT_FALSE(found) << "clip mode looks for none";
  common::findMachine(true, found, model);
  EXPECT_EQ(found.get(), machine);

  GameObject& other = world.createObject("Other");
  Ref<Animator> set(other.addComponent<Animator>());
  common::findMachine(true, set, model);
  EXPECT_NE(set.get(), machine) << "a machine that is set stays";
}

}  // namespace
