#include "common/animation/ModelAnimation.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace common {

Animation* ModelAnimation::clips() const {
  return !useMecanim_ && model_ ? model_->getComponent<Animation>() : nullptr;
}

void ModelAnimation::setOrFade(std::string_view param, bool value, const std::string& clip, float fade) const {
  if (Animator* m = machine()) m->setBool(param, value);
  if (Animation* c = clips()) c->crossFade(clip, fade);
}

void ModelAnimation::play(const std::string& name) const {
  if (Animator* m = machine()) m->play(name);
  if (Animation* c = clips()) c->play(name);
}

void ModelAnimation::playNow(const std::string& name) const {
  if (Animator* m = machine()) m->play(name);
  if (Animation* c = clips()) c->playQueued(name, QueueMode::PlayNow);
}

void findMachine(bool useMecanim, Ref<Animator>& machine, GameObject& model) {
  if (useMecanim && !machine) machine = Ref<Animator>(model.getComponent<Animator>());
}

}  // namespace common
