#pragma once
// Animation state machine: layers of named states, bool, float, int and trigger
// parameters, transitions driven by them, cross-fades, layer weights and an
// inverse-kinematics pass. Everything comes from scene data; no pose is computed.
//
// Each layer is in one state at a time. A cross-fade moves the layer to its destination
// at once (currentStateName and isInState report the destination) while the state it
// leaves keeps playing and fades out; during that time both count in clipCountOnLayer.
// A state plays one clip named after it, or a blend of several (`motions`), weighted by
// a float parameter; each clip with weight counts.
//
// Parameters: setting a parameter that the data does not declare declares it; setting one
// of another type writes a console line and changes nothing. Parameters, layer weights and
// the playing states are kept while the object is hidden and shown.
//
// Time: Update advances the layers by the frame's scaled delta time (time scale 0 holds
// them), or by the unscaled delta time when `updateInUnscaledTime` is set (off by default;
// for menus that animate while the game is paused). Then, for each layer with `ikPass`, the
// goals are reset and every enabled component of the object gets OnAnimatorIK(layer).
// The Animator runs after game components of default order, so parameters set in their
// Update take effect in the same frame.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
inline constexpr int kAnimatorParameterTypeCount = 4;

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  // The value (the scene's is the start value); a trigger is set while boolValue is true.
  float floatValue = 0;
  int intValue = 0;
  bool boolValue = false;
  void Fields(FieldVisitor& v);
};

enum class ConditionMode {
  If,        // bool or trigger set
  IfNot,     // bool clear
  Greater,   // float or int above threshold
  Less,      // float or int below threshold
  Equals,    // int equal to threshold
  NotEqual,  // int not equal to threshold
};
inline constexpr int kConditionModeCount = 6;

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  void Fields(FieldVisitor& v);
};

// Taken when all conditions hold and, with an exit time, once the source state's
// normalised time has reached it. A transition without conditions waits for its exit time.
// Triggers it tests are cleared when it is taken.
struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;  // of the source state's length
  bool hasExitTime = false;
  float exitTime = 1;  // normalised
  void Fields(FieldVisitor& v);
};

// One clip of a blend, at a threshold of the blend parameter.
struct AnimatorMotion {
  std::string clip;
  float threshold = 0;
  void Fields(FieldVisitor& v);
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  float speed = 1;
  bool loop = false;  // a state that does not loop holds its last frame
  // A blend: the clips weighted by the float parameter between neighbouring thresholds
  // (all at equal weight without a parameter). Empty: the one clip named after the state.
  std::string blendParameter;
  std::vector<AnimatorMotion> motions;
  std::vector<AnimationEvent> events;
  std::vector<AnimatorTransition> transitions;
  void Fields(FieldVisitor& v);
};

struct AnimatorLayer {
  std::string name;
  float weight = 0;  // 0 to 1; the base layer (0) always plays at full weight
  bool ikPass = false;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // tested before the state's own
  void Fields(FieldVisitor& v);
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";
  static void Describe(TypeBuilder<Animator>& t);
  void Fields(FieldVisitor& v) override;

  void Update() override;

  // Scene data.
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  float speed = 1;
  bool updateInUnscaledTime = false;

  // Parameters. Getters give false / 0 for a name not declared.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInt(std::string_view name, int value);
  int getInt(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  // Jumps to the state at a normalised time; layer -1 is the first layer that has it.
  void play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Fades over a share of the current state's length, or over seconds.
  void crossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTime = 0);
  void crossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float fixedTime = 0);

  void setLayerWeight(int layer, float weight);
  float getLayerWeight(int layer) const;
  int layerCount() const { return static_cast<int>(layers.size()); }

  // Empty when the layer has no state.
  std::string currentStateName(int layer = 0) const;
  bool isInState(std::string_view stateName, int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  // Of the current state; runs on past 1 as the state keeps playing.
  float normalizedTime(int layer = 0) const;
  // The clips playing on the layer: those of the current state, and of the state it is
  // fading out of.
  int clipCountOnLayer(int layer) const;

  // Inverse-kinematics goals: set from OnAnimatorIK; reset before each pass.
  void setLookAtWeight(float weight);
  void setLookAtPosition(Vec3 position);
  void setIKPositionWeight(AvatarIKGoal goal, float weight);
  void setIKRotationWeight(AvatarIKGoal goal, float weight);
  void setIKPosition(AvatarIKGoal goal, Vec3 position);
  void setIKRotation(AvatarIKGoal goal, Quat rotation);
  float getLookAtWeight() const { return lookAtWeight_; }
  Vec3 getLookAtPosition() const { return lookAtPosition_; }
  float getIKPositionWeight(AvatarIKGoal goal) const;
  float getIKRotationWeight(AvatarIKGoal goal) const;
  Vec3 getIKPosition(AvatarIKGoal goal) const;
  Quat getIKRotation(AvatarIKGoal goal) const;

 private:
  struct Playing {
    int state = -1;
    float time = 0;  // seconds
    bool fresh = false;
  };
  struct LayerRun {
    Playing current;
    Playing leaving;  // the state fading out; leaving.state < 0 when none
    float fadeDuration = 0, fadeElapsed = 0;
  };
  struct Goal {
    float positionWeight = 0, rotationWeight = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
  };

  AnimatorParameter* parameter(std::string_view name);
  const AnimatorParameter* parameter(std::string_view name) const;
  AnimatorParameter* writable(std::string_view name, AnimatorParameterType type);
  bool validLayer(int layer) const { return layer >= 0 && layer < layerCount(); }
  bool checkLayer(int layer) const;
  int stateIndex(int layer, std::string_view name) const;
  // Resolves a state name and layer (-1: the first layer that has it), reporting misses.
  bool locate(std::string_view stateName, int& layer, int& state) const;
  LayerRun& run(int layer) const;
  void jump(int layer, int state, float seconds);
  void fadeTo(int layer, int state, float fadeSeconds, float startSeconds);
  bool conditionsHold(const AnimatorTransition& t, float sourceNormalized) const;
  bool take(int layer, const AnimatorTransition& t);
  void evaluateTransitions(int layer);
  void advance(int layer, const AnimatorState& s, Playing& p, float dt, std::vector<AnimationEvent>& fired);
  int clipCount(const AnimatorState& s) const;
  float stateLength(int layer, int state) const;
  void runIK(int layer);
  void report(std::string what) const;

  mutable std::vector<LayerRun> runs_;
  std::array<Goal, 4> goals_{};
  float lookAtWeight_ = 0;
  Vec3 lookAtPosition_{0, 0, 0};
  mutable ReportOnce reported_;
};

}  // namespace engine
