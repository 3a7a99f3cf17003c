#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {
namespace {

AnimatorState makeState(std::string name, float length, bool loop = true) {
  AnimatorState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  return s;
}

// An empty condition list makes a transition that waits for the end of its state, and a duration
// of 0 makes it a cut.
AnimatorTransition makeTransition(std::string to, std::vector<AnimatorCondition> conditions, float duration = 0.25f) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

// Sets the gaze and the right hand in each inverse-kinematics pass, as a hand-and-gaze
// component of the game does, and remembers which layers asked.
class IkProbe : public Component {
 public:
  static constexpr const char* kTypeName = "AnimatorIkProbe";
  // The layer is noted before the check of active, so a test can tell a pass that set nothing from
  // a pass that never came. The Animator is looked up on the probe's own object, so both must sit
  // on the same one.
  void OnAnimatorIK(int layer) override {
    passes.push_back(layer);
    if (!active) return;
    Animator& a = *getComponent<Animator>();
    // Everything is set again in each pass, because goals do not carry over from one pass to the
    // next.
    a.setLookAtWeight(1);
    a.setLookAtPosition(look);
    a.setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a.setIKRotationWeight(AvatarIKGoal::RightHand, 1);
    a.setIKPosition(AvatarIKGoal::RightHand, hand);
    a.setIKRotation(AvatarIKGoal::RightHand, handRotation);
  }
  bool active = true;
  Vec3 look{0, 2, 5};
  Vec3 hand{0.5f, 1, 0.3f};
  Quat handRotation = math::euler(0, 90, 0);
  std::vector<int> passes;
};

class EventProbe : public Component {
 public:
  static constexpr const char* kTypeName = "AnimatorEventProbe";
  static void Describe(TypeBuilder<EventProbe>& t) { t.op("Footstep", &EventProbe::Footstep); }
  // Receives the event's floatParameter, which the state event test sets to 0.75.
  void Footstep(float loudness) { steps.push_back(loudness); }
  std::vector<float> steps;
};

class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;

  AnimatorTest() : object(world.createObject("Model")), animator(*object.addComponent<Animator>()) {
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "idle";
    // "jumping" goes first in the list although "idle" is the default, so starting in "idle" shows
    // that the default is found by name and not by position.
    AnimatorState jumping = makeState("jumping", 1.0f, false);
    AnimatorState idle = makeState("idle", 1.0f);
    idle.transitions.push_back(makeTransition("run", {{"run", ConditionMode::If, 0}}));
    AnimatorState run = makeState("run", 0.8f);
    run.transitions.push_back(makeTransition("idle", {{"run", ConditionMode::IfNot, 0}}));
    AnimatorState attack = makeState("attack", 0.5f, false);
    attack.transitions.push_back(makeTransition("idle", {}, 0.2f));  // at its end
    AnimatorState hurt = makeState("hurt", 0.4f, false);
    hurt.transitions.push_back(makeTransition("idle", {}, 0));
    // Tests use these positions: states[1] is "idle" and states[2] is "run". New states belong at
    // the end.
    base.states = {jumping, idle, run, attack, hurt};
    // Leads to "hurt" from whatever state the base layer is in, as a cut, once the trigger is set.
    base.anyStateTransitions.push_back(makeTransition("hurt", {{"hit", ConditionMode::If, 0}}, 0));

    // Has neither a default state nor a weight of its own: one test reads the state it falls back
    // to, another relies on it sending no events.
    AnimatorLayer fly;
    fly.name = "Fly";
    fly.states = {makeState("hover", 2.0f)};

    AnimatorLayer hands;
    hands.name = "Hands";
    hands.weight = 1;
    hands.ikPass = true;
    hands.states = {makeState("hold", 1.0f), makeState("carry", 1.0f)};

    // The positions here are the layer numbers used in the tests: 0 is Base, 1 is Fly and 2 is
    // Hands.
    animator.layers = {base, fly, hands};
    animator.parameters = {{"run", AnimatorParameterType::Bool, 0, 0, false},
                           {"hit", AnimatorParameterType::Trigger, 0, 0, false},
                           {"speed", AnimatorParameterType::Float, 0, 0, false}};
  }
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) world.step(kDt);
  }

  World world;
  GameObject& object;
  Animator& animator;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  // No step has run yet, and the layers were assigned after the component was added. The start
  // states must be there all the same.
  EXPECT_EQ(animator.currentStateName(0), "idle");
  EXPECT_EQ(animator.currentStateName(1), "hover");  // no default: the first state
  EXPECT_EQ(animator.layerCount(), 3);
}

TEST_F(AnimatorTest, ClipCountOnLayerIsTwoDuringACrossFadeAndOneAfterIt) {
  world.step(kDt);
  EXPECT_EQ(animator.clipCountOnLayer(0), 1);

  animator.crossFade("jumping", 0.3f);  // 0.3 of idle's 1 s
  // The target counts as the current state from the moment the fade begins, while the old state's
  // clip is still blended in.
  EXPECT_TRUE(animator.isInState("jumping", 0));
  EXPECT_TRUE(animator.isInTransition(0));
  EXPECT_EQ(animator.clipCountOnLayer(0), 2);
  seconds(0.25f);
  EXPECT_EQ(animator.clipCountOnLayer(0), 2);
  // 0.35 s have now passed, more than the 0.3 s fade, so only the clip of "jumping" is left.
  seconds(0.1f);
  EXPECT_EQ(animator.clipCountOnLayer(0), 1);
  EXPECT_FALSE(animator.isInTransition(0));

  // A play cuts: the count right after it is that of the state played.
  animator.crossFade("idle", 0.5f);
  animator.play("attack");
  EXPECT_EQ(animator.clipCountOnLayer(0), 1);
  // Asking about a layer that does not exist gives 0.
  EXPECT_EQ(animator.clipCountOnLayer(7), 0);
}

TEST_F(AnimatorTest, BlendStatesCountTheClipsWithWeight) {
  AnimatorState move = makeState("move", 1.0f);
  move.blendParameter = "speed";
  // Each motion has its full weight at its own threshold and shares with a neighbour in between.
  // So 0.25 blends walk and jog, 0.5 is jog alone and 0.9 blends jog and sprint, while -1 and 3
  // stop at the first and the last motion.
  move.motions = {{"walk", 0}, {"jog", 0.5f}, {"sprint", 1}};
  AnimatorState pose = makeState("pose", 1.0f);
  pose.motions = {{"a", 0}, {"b", 0}, {"c", 0}};  // no parameter: all at once
  animator.layers[0].states.push_back(move);
  animator.layers[0].states.push_back(pose);

  struct Case {
    float speed;
    int clips;
  };
  animator.play("move");
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{0.25f, 2}, Case{0.5f, 1}, Case{0.9f, 2}, Case{1, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.speed);
    // No step is run between setting and counting, so the count has to follow the parameter's
    // present value.
    animator.setFloat("speed", c.speed);
    EXPECT_EQ(animator.clipCountOnLayer(0), c.clips);
  }
  animator.play("pose");
  EXPECT_EQ(animator.clipCountOnLayer(0), 3);
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
  animator.setBool("run", true);
  world.step(kDt);
  EXPECT_TRUE(animator.isInState("run"));
  EXPECT_TRUE(animator.isInTransition());
  seconds(0.3f);
  EXPECT_FALSE(animator.isInTransition());

  animator.setBool("run", false);
  world.step(kDt);
  EXPECT_TRUE(animator.isInState("idle"));
  seconds(0.25f);  // a transition runs to its end before another is taken

  // A trigger fires its transition once and is then cleared.
  animator.setTrigger("hit");
  world.step(kDt);
  EXPECT_TRUE(animator.isInState("hurt"));
  // If the trigger stayed set, the transition from any state would keep leading back to "hurt".
  // getBool reads triggers as well as bools.
  EXPECT_FALSE(animator.getBool("hit"));
  seconds(0.45f);  // hurt ends and goes back without a fade
  EXPECT_TRUE(animator.isInState("idle"));
}

TEST_F(AnimatorTest, TransitionWithoutConditionsLeavesAtTheEndOfTheState) {
  animator.play("attack");
  seconds(0.45f);
  EXPECT_TRUE(animator.isInState("attack"));
  // 0.55 s is past the 0.5 s state. The 0.2 s fade back is still running, but its target already
  // counts as the current state.
  seconds(0.1f);
  EXPECT_TRUE(animator.isInState("idle"));
}

TEST_F(AnimatorTest, PlayFindsTheLayerAndStartsAtTheNormalisedTime) {
  // Without a layer number the state is looked up on the layers by name. "carry" exists only on
  // layer 2, so layer 0 stays in "idle".
  animator.play("carry");
  EXPECT_TRUE(animator.isInState("carry", 2));
  EXPECT_TRUE(animator.isInState("idle", 0));

  animator.play("jumping", 0, 0.5f);
  EXPECT_FLOAT_EQ(animator.normalizedTime(0), 0.5f);
  // "jumping" lasts 1 s, so 0.25 s adds 0.25 to the normalised time.
  seconds(0.25f);
  EXPECT_NEAR(animator.normalizedTime(0), 0.75f, 1e-4f);

  // The fade and the start offset are given in seconds here. "idle" lasts 1 s, so an offset of 0.4
  // s reads as 0.4 of the state.
  animator.crossFadeInFixedTime("idle", 0.1f, 0, 0.4f);
  EXPECT_NEAR(animator.normalizedTime(0), 0.4f, 1e-4f);
  seconds(0.15f);
  EXPECT_FALSE(animator.isInTransition(0));
}

TEST_F(AnimatorTest, LayerWeightsParametersAndStatesSurviveHidingAndShowing) {
  animator.setLayerWeight(1, 1);
  animator.setBool("run", true);
  animator.setInt("weaponType", 2);
  seconds(0.5f);
  object.setActive(false);
  seconds(0.5f);
  object.setActive(true);
  EXPECT_FLOAT_EQ(animator.getLayerWeight(1), 1.0f);
  EXPECT_TRUE(animator.getBool("run"));
  EXPECT_EQ(animator.getInt("weaponType"), 2);
  // Checked before another step. Had the animator started over, it would be in "idle" here, since
  // the "run" transition needs a step to be taken.
  EXPECT_TRUE(animator.isInState("run"));
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndTheBaseLayerIsAlwaysFull) {
  struct Case {
    int layer;
    float set;
    float read;
  };
  // Weights are held between 0 and 1, so 2 reads 1 and -1 reads 0. Layer 0 reads 1 even after it
  // is set to 0, and none of this writes a line.
  for (Case c : {Case{1, 0.5f, 0.5f}, Case{1, 2, 1}, Case{1, -1, 0}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.layer);
    animator.setLayerWeight(c.layer, c.set);
    EXPECT_FLOAT_EQ(animator.getLayerWeight(c.layer), c.read);
  }
  EXPECT_TRUE(world.console().lines().empty());
}

TEST_F(AnimatorTest, IkPassSetsGoalsOncePerIkLayerAndResetsThemEachPass) {
  auto& probe = *object.addComponent<IkProbe>();
  // Two of the three layers now ask for a pass. They come in layer order, and Base, without the
  // flag, gets none.
  animator.layers[1].ikPass = true;
  world.step(kDt);
  EXPECT_EQ(probe.passes, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(animator.getLookAtWeight(), 1.0f);
  EXPECT_EQ(animator.getLookAtPosition(), probe.look);
  EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
  EXPECT_FLOAT_EQ(animator.getIKRotationWeight(AvatarIKGoal::RightHand), 1.0f);
  EXPECT_EQ(animator.getIKPosition(AvatarIKGoal::RightHand), probe.hand);
  EXPECT_TRUE(math::sameRotation(animator.getIKRotation(AvatarIKGoal::RightHand), probe.handRotation));
  EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);

  probe.active = false;  // sets nothing: the goals fall back
  world.step(kDt);
  // Two steps with two layers each make 4 passes: the probe was still called, though it set
  // nothing.
  EXPECT_EQ(probe.passes.size(), 4u);
  EXPECT_FLOAT_EQ(animator.getLookAtWeight(), 0.0f);
  EXPECT_FLOAT_EQ(animator.getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
  EXPECT_FLOAT_EQ(animator.getIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);

  probe.setEnabled(false);  // a disabled component gets no pass
  world.step(kDt);
  EXPECT_EQ(probe.passes.size(), 4u);
}

TEST_F(AnimatorTest, ParametersNotDeclaredAreDeclaredBySettingThem) {
  EXPECT_FALSE(animator.getBool("jump"));
  EXPECT_FLOAT_EQ(animator.getFloat("horizontal"), 0.0f);
  // Setting an unknown name creates the parameter with the setter's type. Before that, reading it
  // gives false or 0.
  animator.setBool("jump", true);
  animator.setFloat("horizontal", -0.5f);
  EXPECT_TRUE(animator.getBool("jump"));
  EXPECT_FLOAT_EQ(animator.getFloat("horizontal"), -0.5f);

  // The type of a declared parameter holds: the value is dropped, "run" stays false, and the
  // second call adds no second line.
  animator.setFloat("run", 1);  // "run" is a bool
  animator.setFloat("run", 1);
  EXPECT_EQ(world.console().count("Animator on \"Model\": parameter \"run\" is not a float"), 1);
  EXPECT_FALSE(animator.getBool("run"));
  EXPECT_FLOAT_EQ(animator.getFloat("run"), 0.0f);
}

TEST_F(AnimatorTest, UnknownStatesAndLayersWriteOneLineAndChangeNothing) {
  for (int i = 0; i < 3; ++i) {
    // State names are matched as written on states: a layer called "Fly" does not make "fly" a
    // state. play and crossFade report it in the same words, so they share one line.
    animator.play("fly");
    animator.crossFade("fly", 0.2f);
    // "hover" exists on layer 1, but a layer given by number is the only one searched.
    animator.play("hover", 0);
    animator.play("idle", 9);
    animator.setLayerWeight(-1, 1);
    world.step(kDt);
  }
  EXPECT_EQ(world.console().count("Animator on \"Model\": no state \"fly\""), 1);
  EXPECT_EQ(world.console().count("Animator on \"Model\": no state \"hover\" on layer 0"), 1);
  EXPECT_EQ(world.console().count("Animator on \"Model\": no layer 9"), 1);
  EXPECT_EQ(world.console().count("Animator on \"Model\": no layer -1"), 1);
  EXPECT_EQ(world.console().lines().size(), 4u);
  EXPECT_TRUE(animator.isInState("idle", 0));
  EXPECT_FALSE(animator.isInTransition(0));
  EXPECT_EQ(animator.currentStateName(9), "");
  EXPECT_FLOAT_EQ(animator.getLayerWeight(9), 0.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsUnlessTheAnimatorRunsInUnscaledTime) {
  animator.play("jumping");
  world.time().setTimeScale(0);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(animator.normalizedTime(0), 0.0f);
  animator.updateInUnscaledTime = true;
  // The time scale is still 0, so the 0.5 s that "jumping" moves on comes from unscaled time
  // alone.
  seconds(0.5f);
  EXPECT_NEAR(animator.normalizedTime(0), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ACopyHasTheLayersStatesAndParameters) {
  animator.setLayerWeight(1, 0.5f);
  // No step follows before the copy is made, so the copy starts with "run" set but its transition
  // not yet taken. The step at the end shows that it can take it by itself.
  animator.setBool("run", true);
  Animator& copy = *world.instantiate(object)->getComponent<Animator>();
  ASSERT_EQ(copy.layerCount(), 3);
  EXPECT_FLOAT_EQ(copy.getLayerWeight(1), 0.5f);
  EXPECT_TRUE(copy.layers[2].ikPass);
  EXPECT_TRUE(copy.getBool("run"));
  const AnimatorState& idle = copy.layers[0].states[1];
  ASSERT_EQ(idle.transitions.size(), 1u);
  EXPECT_EQ(idle.transitions[0].to, "run");
  ASSERT_EQ(idle.transitions[0].conditions.size(), 1u);
  EXPECT_EQ(idle.transitions[0].conditions[0].parameter, "run");
  EXPECT_EQ(copy.layers[0].anyStateTransitions.size(), 1u);
  world.step(kDt);
  EXPECT_TRUE(copy.isInState("run"));
}

TEST_F(AnimatorTest, StateEventsCallOperationsByName) {
  auto& probe = *object.addComponent<EventProbe>();
  AnimationEvent step;
  step.time = 0.4f;
  step.function = "Footstep";
  step.floatParameter = 0.75f;
  animator.layers[0].states[2].events.push_back(step);  // "run", 0.8 s, looping
  // Without this the layer would leave "run" at once through its transition back to "idle", and
  // the event time would never be reached.
  animator.setBool("run", true);
  animator.play("run");
  seconds(1.0f);  // 0.4, then 1.2 is still ahead
  EXPECT_EQ(probe.steps, (std::vector<float>{0.75f}));
  // 1.3 s in all passes the event at 0.4 and again at 0.8 + 0.4 = 1.2.
  seconds(0.3f);
  EXPECT_EQ(probe.steps.size(), 2u);

  // A layer at weight 0 sends none.
  animator.layers[1].states[0].events.push_back(step);
  probe.steps.clear();
  // Sends the base layer back to "idle", so that a step arriving now could only come from the Fly
  // layer.
  animator.setBool("run", false);
  animator.play("idle", 0);
  // Longer than one 2 s round of "hover", so the event time is covered wherever that state stands.
  seconds(2.5f);
  EXPECT_TRUE(probe.steps.empty());
}

}  // namespace
}  // namespace engine
