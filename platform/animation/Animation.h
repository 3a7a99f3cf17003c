#pragma once
// Clip animation: a set of named clip states on layers, played, cross-faded and queued.
//
// Blending: within a layer the weights of the playing states fade linearly; across layers
// a higher layer takes weight first and lower layers share what is left, so a clip on a
// higher layer overrides the lower ones while it plays and they show again when it ends.
// No pose is computed (there is no skinning): the weights and times are the result.
//
// Time advances in Update by the frame's scaled delta time, so time scale 0 holds every
// clip and fade. Animation runs after game components of default order, so a clip started
// in their Update advances in the same frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/Component.h"

namespace engine {

// When a queued clip starts.
enum class QueueMode {
  CompleteOthers,  // once nothing else plays on its layer
  PlayNow,         // at once, from its start, even if it is playing already
};

struct AnimationState {
  // Scene data.
  std::string name;
  float length = 1;  // seconds
  float speed = 1;
  int layer = 0;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationEvent> events;

  // Playback, kept by Animation. `time` runs on past the length for looping clips.
  float time = 0;
  float weight = 0;
  bool enabled = false;  // playing

  // Playback time within one pass of the clip (0 to length), after wrapping.
  float clipTime() const;
  float normalizedTime() const { return length > 0 ? time / length : 0.0f; }

  void Fields(FieldVisitor& v);

 private:
  friend class Animation;
  float targetWeight_ = 0;
  float fadeSpeed_ = 0;  // weight per second towards targetWeight_; 0 when not fading
  bool fresh_ = false;   // just started: an event at the start time still fires
};

class Animation : public Component {
 public:
  static constexpr const char* kTypeName = "Animation";
  static constexpr float kDefaultFade = 0.2f;
  static void Describe(TypeBuilder<Animation>& t);
  void Fields(FieldVisitor& v) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Scene data: the clip played when the component is enabled, and the clip states.
  std::string clip;
  bool playAutomatically = true;
  std::vector<AnimationState> clips;

  // Adds a clip state (a pointer from state() stays valid until the list changes).
  AnimationState& addClip(std::string name, float length, WrapMode wrap = WrapMode::Once, int layer = 0);

  // Plays the clip at full weight and stops the others of its layer. A clip already
  // playing goes on from where it is. False for an unknown name.
  bool play(std::string_view name);
  // Plays the default clip.
  bool play() { return play(clip); }
  // Fades the clip in over `fade` seconds and the others of its layer out.
  void crossFade(std::string_view name, float fade = kDefaultFade);
  // Queued play: with PlayNow at once and from the start (a playing clip restarts); with
  // CompleteOthers once every other clip of its layer has stopped.
  void crossFadeQueued(std::string_view name, float fade = kDefaultFade, QueueMode mode = QueueMode::CompleteOthers);
  void playQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
  void stop();
  void stop(std::string_view name);

  bool isPlaying(std::string_view name) const;
  bool isPlaying() const;
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  // Seconds; 0 for an unknown name.
  float clipLength(std::string_view name) const;
  // The clip's share of the final blend after layer override (0 to 1).
  float effectiveWeight(std::string_view name) const;

 private:
  struct Queued {
    std::string name;
    float fade;
    bool crossFade;
  };
  const AnimationState* find(std::string_view name, bool report) const;
  AnimationState* find(std::string_view name, bool report);
  void start(AnimationState& s, float fade);
  // Back to the start of a playing clip (a queued play-now repeats it).
  void rewind(AnimationState& s);
  void stopState(AnimationState& s);
  void advance(AnimationState& s, float dt, std::vector<AnimationEvent>& fired);
  bool layerBusy(int layer, const AnimationState* except) const;
  void startQueued();

  std::vector<Queued> queue_;
  mutable ReportOnce reported_;
};

}  // namespace engine
