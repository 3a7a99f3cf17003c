#pragma once
// Test stand-ins for what the story player side reaches without knowing: the player's
// state-machine animation.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "story/player/anim/StateMachineAnimation.h"

namespace storytest {

// Records the states it is told to play and feeds nothing: its animator is what a test binds.
class StateMachineProbe : public story::StateMachineAnimation {
 public:
  static constexpr const char* kTypeName = "StateMachineProbe";
  void Start() override {}
  void Update() override {}
  void PlayAnim(const std::string& anim) override { played.push_back(anim); }

  std::vector<std::string> played;
};

// An animator with an idle state and the given ones, on one layer.
inline engine::Animator& addAnimator(engine::GameObject& o, const std::vector<std::string>& states) {
  auto* a = o.addComponent<engine::Animator>();
  engine::AnimatorLayer layer;
  layer.name = "Base";
  std::vector<std::string> names = {"Idle"};
  names.insert(names.end(), states.begin(), states.end());
  for (const std::string& name : names) {
    engine::AnimatorState state;
    state.name = name;
    layer.states.push_back(state);
  }
  a->layers = {layer};
  return *a;
}

}  // namespace storytest
