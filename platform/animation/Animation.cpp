#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

// Folds the running time into one pass. With length 2 and time 3, Loop gives 1; PingPong repeats
// over 4, gets 3, which is past the length, and returns 4 - 3 = 1 on the way back.
float AnimationState::clipTime() const {
  if (!(length > 0)) return 0;
  switch (wrapMode) {
    case WrapMode::Loop:
      return math::repeat(time, length);
    case WrapMode::PingPong: {
      const float t = math::repeat(time, 2 * length);
      return t > length ? 2 * length - t : t;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return math::clamp(time, 0, length);
}

void AnimationState::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("length", length);
  v.field("speed", speed);
  v.field("layer", layer);
  v.field("wrapMode", wrapMode, kWrapModeCount);
  v.field("events", events);
}

void Animation::Describe(TypeBuilder<Animation>& t) { t.order(100); }

void Animation::Fields(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("playAutomatically", playAutomatically);
  v.field("clips", clips);
}

void Animation::Awake() {
  for (const AnimationState& s : clips)
    if (!(s.length > 0) || !std::isfinite(s.length))
      reported_.log(world().console(),
                    "Animation on \"" + gameObject().name() + "\": clip \"" + s.name + "\" has no length");
}

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) play(clip);
}

// Names are not checked for duplicates: a second clip of the same name is added, but lookups by
// name keep finding the first.
AnimationState& Animation::addClip(std::string name, float length, WrapMode wrap, int layer) {
  AnimationState& s = clips.emplace_back();
  s.name = std::move(name);
  s.length = length;
  s.wrapMode = wrap;
  s.layer = layer;
  return s;
}

const AnimationState* Animation::find(std::string_view name, bool report) const {
  if (const AnimationState* s = state(name)) return s;
  if (report)
    reported_.log(world().console(),
                  "Animation on \"" + gameObject().name() + "\": no clip \"" + std::string(name) + "\"");
  return nullptr;
}

AnimationState* Animation::find(std::string_view name, bool report) {
  return const_cast<AnimationState*>(std::as_const(*this).find(name, report));
}

const AnimationState* Animation::state(std::string_view name) const {
  for (const AnimationState& s : clips)
    if (s.name == name) return &s;
  return nullptr;
}

AnimationState* Animation::state(std::string_view name) {
  return const_cast<AnimationState*>(std::as_const(*this).state(name));
}

bool Animation::play(std::string_view name) {
  AnimationState* s = find(name, true);
  if (!s) return false;
  for (AnimationState& o : clips)
    if (&o != s && o.enabled && o.layer == s->layer) stopState(o);
  // A clip already enabled keeps its time. The lines below still pin its weight to 1, which also
  // cancels a fade out in progress.
  if (!s->enabled) {
    s->enabled = true;
    s->time = 0;
    s->fresh_ = true;
  }
  s->weight = 1;
  s->targetWeight_ = 1;
  s->fadeSpeed_ = 0;
  return true;
}

// A fade that is zero, negative, NaN or infinite switches at once. Otherwise weights move by 1 /
// fade per second: 0.2 gives 5. A clip caught while fading out keeps its time and partial weight
// and rises again from there.
void Animation::start(AnimationState& s, float fade) {
  const bool instant = !(fade > 0) || !std::isfinite(fade);
  for (AnimationState& o : clips) {
    if (&o == &s || !o.enabled || o.layer != s.layer) continue;
    if (instant) {
      stopState(o);
    } else {
      o.targetWeight_ = 0;
      o.fadeSpeed_ = 1 / fade;
    }
  }
  if (!s.enabled) {
    s.enabled = true;
    s.time = 0;
    s.weight = 0;
    s.fresh_ = true;
  }
  s.targetWeight_ = 1;
  if (instant) s.weight = 1;
  // An instant start has weight 1 by now, so 1 / fade is not computed for a zero fade.
  s.fadeSpeed_ = s.weight < 1 ? 1 / fade : 0;
}

void Animation::crossFade(std::string_view name, float fade) {
  if (AnimationState* s = find(name, true)) start(*s, fade);
}

void Animation::rewind(AnimationState& s) {
  if (!s.enabled) return;
  s.time = 0;
  s.fresh_ = true;
}

void Animation::crossFadeQueued(std::string_view name, float fade, QueueMode mode) {
  AnimationState* s = find(name, true);
  if (!s) return;
  if (mode == QueueMode::PlayNow) {
    // From the start, even when it is playing: a combo hit repeats its clip.
    rewind(*s);
    start(*s, fade);
    return;
  }
  queue_.push_back({std::string(name), fade, true});
  startQueued();
}

void Animation::playQueued(std::string_view name, QueueMode mode) {
  AnimationState* s = find(name, true);
  if (!s) return;
  if (mode == QueueMode::PlayNow) {
    // play() leaves the time of an enabled clip alone, so the restart has to be done here.
    rewind(*s);
    play(name);
    return;
  }
  queue_.push_back({std::string(name), 0, false});
  startQueued();
}

void Animation::stop() {
  for (AnimationState& s : clips)
    if (s.enabled) stopState(s);
  queue_.clear();
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = find(name, true)) stopState(*s);
  // Waiting entries go too, or the clip would start again once its layer is idle.
  std::erase_if(queue_, [&](const Queued& q) { return q.name == name; });
}

void Animation::stopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.weight = 0;
  s.targetWeight_ = 0;
  s.fadeSpeed_ = 0;
  s.fresh_ = false;
}

bool Animation::isPlaying(std::string_view name) const {
  const AnimationState* s = state(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(clips.begin(), clips.end(), [](const AnimationState& s) { return s.enabled; });
}

float Animation::clipLength(std::string_view name) const {
  const AnimationState* s = find(name, true);
  return s ? s->length : 0.0f;
}

float Animation::effectiveWeight(std::string_view name) const {
  const AnimationState* s = state(name);
  if (!s || !s->enabled) return 0;
  // Each higher layer takes its weight first; whatever is left goes to this layer.
  float above = 0, own = 0;
  for (const AnimationState& o : clips) {
    if (!o.enabled) continue;
    if (o.layer > s->layer) above += o.weight;
    if (o.layer == s->layer) own += o.weight;
  }
  // With 0.3 on a higher layer and two clips at 0.5 here, left is 0.7 and own is 1, so each gets
  // 0.5 * 0.7 / 1 = 0.35. Weights are scaled down to fit, never up.
  const float left = std::max(0.0f, 1 - above);
  return own > 0 ? s->weight * std::min(own, left) / own : 0.0f;
}

bool Animation::layerBusy(int layer, const AnimationState* except) const {
  return std::any_of(clips.begin(), clips.end(),
                     [&](const AnimationState& s) { return &s != except && s.enabled && s.layer == layer; });
}

// Starting an entry makes its layer busy, so later entries for that layer wait while those for
// other layers may go ahead. Passing nullptr excludes no clip: one queued while it plays waits for
// its own end.
void Animation::startQueued() {
  for (std::size_t i = 0; i < queue_.size();) {
    AnimationState* s = state(queue_[i].name);
    if (s && layerBusy(s->layer, nullptr)) {
      ++i;
      continue;
    }
    // Copied out because the erase destroys the entry; i then already stands at the next one.
    const Queued q = queue_[i];
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!s) continue;  // the clip list changed since it was queued
    if (q.crossFade)
      start(*s, q.fade);
    else
      play(q.name);
  }
}

void Animation::advance(AnimationState& s, float dt, std::vector<AnimationEvent>& fired) {
  if (s.fadeSpeed_ > 0) {
    s.weight = math::moveTowards(s.weight, s.targetWeight_, s.fadeSpeed_ * dt);
    if (s.weight == s.targetWeight_) s.fadeSpeed_ = 0;
    // A clip whose fade out ends in this step stops before its time moves, so it sends no events
    // for the step.
    if (s.targetWeight_ <= 0 && s.weight <= 0) {
      stopState(s);
      return;
    }
  }
  const float speed = std::isfinite(s.speed) ? s.speed : 0.0f;
  const double from = s.time;
  const double to = from + static_cast<double>(dt) * speed;
  // A step of zero leaves fresh_ set, so an event at time 0 is not lost when the first frame has
  // no delta time.
  if (to > from) {
    collectAnimationEvents(s.events, s.wrapMode, s.length, from, to, s.fresh_, fired);
    s.fresh_ = false;
  }
  s.time = static_cast<float>(to);
  // Checked after collecting, so an event at the very end still fires. A time below 0 ends a clip
  // that runs backwards.
  if (s.wrapMode == WrapMode::Once && (!(s.length > 0) || s.time >= s.length || s.time < 0)) stopState(s);
}

// Queued clips start after the advance, so one can follow in the very frame its predecessor ends;
// its own time first moves in the next Update.
void Animation::Update() {
  const float dt = world().time().deltaTime();
  std::vector<AnimationEvent> fired;
  for (AnimationState& s : clips)
    if (s.enabled) advance(s, dt, fired);
  startQueued();
  // Last: a receiver may play, stop or add clips.
  if (!fired.empty()) sendAnimationEvents(*this, fired, reported_);
}

}  // namespace engine
