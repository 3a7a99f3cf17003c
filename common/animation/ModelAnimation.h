#pragma once
// A fighter's model is animated either by clips (an Animation on the model) or by a state
// machine (an Animator), as the fighter's `useMecanim` says. The fighters ask this for what
// to play and it does the one thing or the other, so no fighter spells out both.
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
}  // namespace engine

namespace common {

class ModelAnimation {
 public:
  ModelAnimation(bool useMecanim, engine::Animator* machine, engine::GameObject* model)
      : useMecanim_(useMecanim), machine_(machine), model_(model) {}

  // The model's clips; null on a state machine, and when there is no model or no clips.
  engine::Animation* clips() const;
  // The state machine; null in clip mode.
  engine::Animator* machine() const { return useMecanim_ ? machine_ : nullptr; }

  // On a state machine the bool `param` takes `value`; on clips `clip` fades in.
  void setOrFade(std::string_view param, bool value, const std::string& clip, float fade) const;
  // The state or the clip of this name plays.
  void play(const std::string& name) const;
  // As play, but a clip goes through the queue to play at once, over the others.
  void playNow(const std::string& name) const;

 private:
  bool useMecanim_;
  engine::Animator* machine_;
  engine::GameObject* model_;
};

// In state-machine mode, a fighter without a state machine set takes the one on its model.
void findMachine(bool useMecanim, engine::Ref<engine::Animator>& machine, engine::GameObject& model);

}  // namespace common
