#include "platform/animation/Animator.h"

#include <cmath>
#include <utility>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

namespace {
const char* typeWord(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "a parameter";
}

// Bools and triggers read as 1 or 0, so numeric conditions work on them too: Greater with
// threshold 0.5 holds for a set trigger.
float numberOf(const AnimatorParameter& p) {
  switch (p.type) {
    case AnimatorParameterType::Float:
      return p.floatValue;
    case AnimatorParameterType::Int:
      return static_cast<float>(p.intValue);
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      break;
  }
  return p.boolValue ? 1.0f : 0.0f;
}

// Starting times and durations from game code: anything but a finite number >= 0 is 0.
float nonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

std::size_t goalIndex(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }
// The cast turns a negative value into a huge index, so one comparison rejects both ends.
bool validGoal(AvatarIKGoal goal) { return goalIndex(goal) < 4; }
}  // namespace

void AnimatorParameter::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("type", type, kAnimatorParameterTypeCount);
  v.field("floatValue", floatValue);
  v.field("intValue", intValue);
  v.field("boolValue", boolValue);
}

void AnimatorCondition::Fields(FieldVisitor& v) {
  v.field("parameter", parameter);
  v.field("mode", mode, kConditionModeCount);
  v.field("threshold", threshold);
}

void AnimatorTransition::Fields(FieldVisitor& v) {
  v.field("to", to);
  v.field("conditions", conditions);
  v.field("duration", duration);
  v.field("hasExitTime", hasExitTime);
  v.field("exitTime", exitTime);
}

void AnimatorMotion::Fields(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("threshold", threshold);
}

void AnimatorState::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("length", length);
  v.field("speed", speed);
  v.field("loop", loop);
  v.field("blendParameter", blendParameter);
  v.field("motions", motions);
  v.field("events", events);
  v.field("transitions", transitions);
}

void AnimatorLayer::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("weight", weight);
  v.field("ikPass", ikPass);
  v.field("defaultState", defaultState);
  v.field("states", states);
  v.field("anyStateTransitions", anyStateTransitions);
}

void Animator::Describe(TypeBuilder<Animator>& t) { t.order(100); }

void Animator::Fields(FieldVisitor& v) {
  v.field("parameters", parameters);
  v.field("layers", layers);
  v.field("speed", speed);
  v.field("updateInUnscaledTime", updateInUnscaledTime);
}

void Animator::report(std::string what) const {
  reported_.log(world().console(), "Animator on \"" + gameObject().name() + "\": " + what);
}

// Parameters.

const AnimatorParameter* Animator::parameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

AnimatorParameter* Animator::parameter(std::string_view name) {
  return const_cast<AnimatorParameter*>(std::as_const(*this).parameter(name));
}

// Get-or-create for the setters: an unknown name is added with the setter's type, while a known
// name of another type is reported and left unchanged. Adding may reallocate parameters, which
// ends earlier pointers into it.
AnimatorParameter* Animator::writable(std::string_view name, AnimatorParameterType type) {
  AnimatorParameter* p = parameter(name);
  if (!p) {
    p = &parameters.emplace_back();
    p->name = std::string(name);
    p->type = type;
  } else if (p->type != type) {
    report("parameter \"" + std::string(name) + "\" is not " + typeWord(type));
    return nullptr;
  }
  return p;
}

void Animator::setBool(std::string_view name, bool value) {
  if (AnimatorParameter* p = writable(name, AnimatorParameterType::Bool)) p->boolValue = value;
}

// Triggers can be read here too: they stay true from setTrigger until a transition takes them or
// resetTrigger clears them.
bool Animator::getBool(std::string_view name) const {
  const AnimatorParameter* p = parameter(name);
  return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->boolValue;
}

void Animator::setFloat(std::string_view name, float value) {
  if (AnimatorParameter* p = writable(name, AnimatorParameterType::Float)) p->floatValue = value;
}

float Animator::getFloat(std::string_view name) const {
  const AnimatorParameter* p = parameter(name);
  return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::setInt(std::string_view name, int value) {
  if (AnimatorParameter* p = writable(name, AnimatorParameterType::Int)) p->intValue = value;
}

int Animator::getInt(std::string_view name) const {
  const AnimatorParameter* p = parameter(name);
  return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::setTrigger(std::string_view name) {
  if (AnimatorParameter* p = writable(name, AnimatorParameterType::Trigger)) p->boolValue = true;
}

void Animator::resetTrigger(std::string_view name) {
  if (AnimatorParameter* p = writable(name, AnimatorParameterType::Trigger)) p->boolValue = false;
}

// Layers and states.

bool Animator::checkLayer(int layer) const {
  if (validLayer(layer)) return true;
  report("no layer " + std::to_string(layer));
  return false;
}

// Needs a valid layer. Gives -1 for no match, and the first of equal names wins.
int Animator::stateIndex(int layer, std::string_view name) const {
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Layer -1 searches from layer 0 up and writes back the first layer that has the state; any other
// value must be an existing layer. Use the outputs only when this returns true.
bool Animator::locate(std::string_view stateName, int& layer, int& state) const {
  if (layer == -1) {
    for (int l = 0; l < layerCount(); ++l)
      if ((state = stateIndex(l, stateName)) >= 0) {
        layer = l;
        return true;
      }
    report("no state \"" + std::string(stateName) + "\"");
    return false;
  }
  if (!checkLayer(layer)) return false;
  if ((state = stateIndex(layer, stateName)) >= 0) return true;
  report("no state \"" + std::string(stateName) + "\" on layer " + std::to_string(layer));
  return false;
}

// Gives the layer's playback record, created and repaired on demand; layer must be valid. A stale
// leaving index just ends the fade. A stale current index resets the whole record and enters the
// default state, or state 0 if that name is not found: with 3 states left and current at 4, the
// layer starts over.
Animator::LayerRun& Animator::run(int layer) const {
  // Growing may move the records, so a LayerRun reference must not be kept while layers are added.
  if (runs_.size() < layers.size()) runs_.resize(layers.size());
  LayerRun& r = runs_[static_cast<std::size_t>(layer)];
  // The state lists are public data: indices are checked against them at every use.
  const auto count = static_cast<int>(layers[static_cast<std::size_t>(layer)].states.size());
  auto valid = [&](int s) { return s >= 0 && s < count; };
  if (!valid(r.leaving.state)) r.leaving.state = -1;
  if (!valid(r.current.state)) {
    r = LayerRun{};
    if (count > 0) {
      const int d = stateIndex(layer, layers[static_cast<std::size_t>(layer)].defaultState);
      r.current = {d >= 0 ? d : 0, 0, true};
    }
  }
  return r;
}

// A zero, negative or non-finite length becomes 0, so callers need only test for > 0 before
// dividing.
float Animator::stateLength(int layer, int state) const {
  const float len = layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].length;
  return std::isfinite(len) && len > 0 ? len : 0.0f;
}

// Switches at once and drops any running fade. The new state is fresh, so an event exactly at its
// starting time fires.
void Animator::jump(int layer, int state, float seconds) {
  LayerRun& r = run(layer);
  r.current = {state, seconds, true};
  r.leaving.state = -1;
}

// Becomes a jump when the duration is not a positive finite number or there is no state to fade
// from.
void Animator::fadeTo(int layer, int state, float fadeSeconds, float startSeconds) {
  LayerRun& r = run(layer);
  if (!(fadeSeconds > 0) || !std::isfinite(fadeSeconds) || r.current.state < 0) {
    jump(layer, state, startSeconds);
    return;
  }
  // Interrupting a fade: the state being faded to becomes the one left.
  r.leaving = r.current;
  // Only two states are kept per layer, so the one left by the interrupted fade is gone from here
  // on.
  r.current = {state, startSeconds, true};
  r.fadeDuration = fadeSeconds;
  r.fadeElapsed = 0;
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  int state = -1;
  if (!locate(stateName, layer, state)) return;
  // Normalized time becomes seconds: 0.5 into a 2 s state starts at 1 s. locate has replaced a
  // layer of -1 by now.
  jump(layer, state, nonNegative(normalizedTime) * stateLength(layer, state));
}

// The duration counts in lengths of the state being left, the start time in lengths of the target:
// 0.25 out of a 2 s state is a 0.5 s fade. A source of length 0 gives duration 0, and fadeTo then
// jumps.
void Animator::crossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTime) {
  int state = -1;
  if (!locate(stateName, layer, state)) return;
  const LayerRun& r = run(layer);
  const float sourceLength = r.current.state >= 0 ? stateLength(layer, r.current.state) : 0.0f;
  fadeTo(layer, state, nonNegative(normalizedTransitionDuration) * sourceLength,
         nonNegative(normalizedTime) * stateLength(layer, state));
}

void Animator::crossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedTime) {
  int state = -1;
  if (!locate(stateName, layer, state)) return;
  fadeTo(layer, state, nonNegative(seconds), nonNegative(fixedTime));
}

// Layer 0 has a fixed weight: a write to it is ignored without a message, and getLayerWeight gives
// 1 whatever is stored.
void Animator::setLayerWeight(int layer, float weight) {
  if (!checkLayer(layer) || layer == 0) return;
  layers[static_cast<std::size_t>(layer)].weight = math::clamp01(weight);
}

float Animator::getLayerWeight(int layer) const {
  if (!validLayer(layer)) return 0;
  return layer == 0 ? 1.0f : math::clamp01(layers[static_cast<std::size_t>(layer)].weight);
}

std::string Animator::currentStateName(int layer) const {
  if (!validLayer(layer)) return {};
  const int s = run(layer).current.state;
  return s >= 0 ? layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)].name : std::string();
}

bool Animator::isInState(std::string_view stateName, int layer) const {
  if (!validLayer(layer)) return false;
  const int s = run(layer).current.state;
  return s >= 0 && layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)].name == stateName;
}

bool Animator::isInTransition(int layer) const { return validLayer(layer) && run(layer).leaving.state >= 0; }

// Counts passes instead of wrapping: 5 s into a 2 s loop gives 2.5. States that do not loop also
// go beyond 1.
float Animator::normalizedTime(int layer) const {
  if (!validLayer(layer)) return 0;
  const LayerRun& r = run(layer);
  if (r.current.state < 0) return 0;
  const float len = stateLength(layer, r.current.state);
  return len > 0 ? r.current.time / len : 0.0f;
}

// A state without motions counts as one clip; one with motions but no blend parameter counts them
// all.
int Animator::clipCount(const AnimatorState& s) const {
  if (s.motions.empty()) return 1;
  if (s.blendParameter.empty()) return static_cast<int>(s.motions.size());
  // A one-dimensional blend: the two motions around the value, or the end one past either side.
  float value = getFloat(s.blendParameter);
  if (!std::isfinite(value)) value = 0;
  const AnimatorMotion* below = nullptr;
  const AnimatorMotion* above = nullptr;
  for (const AnimatorMotion& m : s.motions) {
    if (m.threshold <= value && (!below || m.threshold > below->threshold)) below = &m;
    if (m.threshold > value && (!above || m.threshold < above->threshold)) above = &m;
  }
  // Thresholds 0, 1 and 2 with value 1.5 give below 1 and above 2, so two clips. Value 1 sits
  // exactly on a motion and 3 lies past the last, so one clip each.
  return below && above && value > below->threshold ? 2 : 1;
}

int Animator::clipCountOnLayer(int layer) const {
  if (!validLayer(layer)) return 0;
  const LayerRun& r = run(layer);
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  int n = 0;
  if (r.current.state >= 0) n += clipCount(states[static_cast<std::size_t>(r.current.state)]);
  if (r.leaving.state >= 0) n += clipCount(states[static_cast<std::size_t>(r.leaving.state)]);
  return n;
}

// Transitions.

bool Animator::conditionsHold(const AnimatorTransition& t, float sourceNormalized) const {
  if ((t.hasExitTime || t.conditions.empty()) && !(sourceNormalized >= t.exitTime)) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter* p = parameter(c.parameter);
    // An unknown parameter fails the transition, even for IfNot and NotEqual.
    if (!p) return false;
    const float v = numberOf(*p);
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If:
        holds = p->boolValue;
        break;
      case ConditionMode::IfNot:
        holds = !p->boolValue;
        break;
      case ConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case ConditionMode::Less:
        holds = v < c.threshold;
        break;
      case ConditionMode::Equals:
        holds = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Returning false lets the caller try the next transition. The target is looked up before the
// triggers are cleared, so a bad name does not use them up. The layer must have a current state,
// whose length scales the duration.
bool Animator::take(int layer, const AnimatorTransition& t) {
  const int to = stateIndex(layer, t.to);
  if (to < 0) {
    report("no state \"" + t.to + "\" on layer " + std::to_string(layer));
    return false;
  }
  // Transitions tested later, including those of higher layers in the same Update, see these
  // triggers as cleared.
  for (const AnimatorCondition& c : t.conditions)
    if (AnimatorParameter* p = parameter(c.parameter); p && p->type == AnimatorParameterType::Trigger)
      p->boolValue = false;
  const LayerRun& r = run(layer);
  fadeTo(layer, to, nonNegative(t.duration) * stateLength(layer, r.current.state), 0);
  return true;
}

// Any-state transitions go before the state's own, list order decides within each group, and the
// first one taken ends the search.
void Animator::evaluateTransitions(int layer) {
  const LayerRun& r = run(layer);
  if (r.current.state < 0 || r.leaving.state >= 0) return;  // one transition at a time
  const AnimatorLayer& l = layers[static_cast<std::size_t>(layer)];
  const int current = r.current.state;
  const float nt = normalizedTime(layer);
  // Skipping the current state as a target keeps a condition that stays true from restarting it
  // again and again.
  for (const AnimatorTransition& t : l.anyStateTransitions)
    if (stateIndex(layer, t.to) != current && conditionsHold(t, nt) && take(layer, t)) return;
  for (const AnimatorTransition& t : l.states[static_cast<std::size_t>(current)].transitions)
    if (conditionsHold(t, nt) && take(layer, t)) return;
}

// The frame.

void Animator::advance(int layer, const AnimatorState& s, Playing& p, float dt, std::vector<AnimationEvent>& fired) {
  const float stateSpeed = std::isfinite(s.speed) ? s.speed : 0.0f;
  const double from = p.time;
  const double to = from + static_cast<double>(dt) * stateSpeed;
  if (to > from) {
    // A layer faded out to nothing sends no events.
    if (getLayerWeight(layer) > 0)
      collectAnimationEvents(s.events, s.loop ? WrapMode::Loop : WrapMode::ClampForever, stateLength(layer, p.state),
                             from, to, p.fresh, fired);
    // Cleared even when the layer's weight is 0, so raising the weight later does not bring back
    // the start event.
    p.fresh = false;
  }
  p.time = static_cast<float>(to);
}

// Each layer advances first and tests transitions last, so a state entered by one first moves in
// the next Update. Events wait until all layers are done, because a receiver may change the lists
// this loop holds references into. Within a layer, the current state's events come before those of
// the state being left.
void Animator::Update() {
  const Time& time = world().time();
  // The animator's own speed can halt playback but not reverse it; a negative state speed can.
  const float scale = std::isfinite(speed) && speed > 0 ? speed : 0.0f;
  const float dt = (updateInUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime()) * scale;
  std::vector<AnimationEvent> fired;
  for (int l = 0; l < layerCount(); ++l) {
    LayerRun& r = run(l);
    if (r.current.state < 0) continue;
    const auto& states = layers[static_cast<std::size_t>(l)].states;
    advance(l, states[static_cast<std::size_t>(r.current.state)], r.current, dt, fired);
    if (r.leaving.state >= 0) {
      advance(l, states[static_cast<std::size_t>(r.leaving.state)], r.leaving, dt, fired);
      // Fades follow dt without the state's speed. A 0.25 s fade at 0.1 s a frame ends on the
      // third frame, at 0.3.
      r.fadeElapsed += dt;
      if (r.fadeElapsed >= r.fadeDuration) r.leaving.state = -1;
    }
    evaluateTransitions(l);
  }
  if (!fired.empty()) sendAnimationEvents(*this, fired, reported_);
  for (int l = 0; l < layerCount(); ++l)
    if (layers[static_cast<std::size_t>(l)].ikPass) runIK(l);
}

// Inverse kinematics.

void Animator::runIK(int layer) {
  const Vec3 position = transform().position();
  const Quat rotation = transform().rotation();
  for (Goal& g : goals_) g = Goal{0, 0, position, rotation};
  lookAtWeight_ = 0;
  lookAtPosition_ = position;
  GameObject& object = gameObject();
  // Index loop: a receiver may add components to the object.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    // Tested before each call, since a receiver may disable this animator or hide the object.
    if (!isActiveAndEnabled()) return;
    Component& c = *object.components()[i];
    if (!c.destroying() && c.enabled()) c.OnAnimatorIK(layer);
  }
}

void Animator::setLookAtWeight(float weight) { lookAtWeight_ = math::clamp01(weight); }
void Animator::setLookAtPosition(Vec3 position) { lookAtPosition_ = position; }

// An out-of-range goal is ignored, here and in the setters below.
void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
  if (validGoal(goal)) goals_[goalIndex(goal)].positionWeight = math::clamp01(weight);
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
  if (validGoal(goal)) goals_[goalIndex(goal)].rotationWeight = math::clamp01(weight);
}
void Animator::setIKPosition(AvatarIKGoal goal, Vec3 position) {
  if (validGoal(goal)) goals_[goalIndex(goal)].position = position;
}
void Animator::setIKRotation(AvatarIKGoal goal, Quat rotation) {
  if (validGoal(goal)) goals_[goalIndex(goal)].rotation = rotation;
}
float Animator::getIKPositionWeight(AvatarIKGoal goal) const {
  return validGoal(goal) ? goals_[goalIndex(goal)].positionWeight : 0.0f;
}
float Animator::getIKRotationWeight(AvatarIKGoal goal) const {
  return validGoal(goal) ? goals_[goalIndex(goal)].rotationWeight : 0.0f;
}
// An invalid goal reads as the origin, and as the identity for rotation.
Vec3 Animator::getIKPosition(AvatarIKGoal goal) const {
  return validGoal(goal) ? goals_[goalIndex(goal)].position : Vec3{0, 0, 0};
}
Quat Animator::getIKRotation(AvatarIKGoal goal) const {
  return validGoal(goal) ? goals_[goalIndex(goal)].rotation : math::identity();
}

}  // namespace engine
