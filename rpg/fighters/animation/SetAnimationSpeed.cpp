#include "rpg/fighters/animation/SetAnimationSpeed.h"

#include "platform/animation/Animation.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void SetAnimationSpeed::Fields(FieldVisitor& v) {
  v.field("model", model);
  v.field("animations", animations);
  v.field("speed", speed);
}

void SetAnimationSpeed::Start() {
  if (!model) {
    world().console().log(kNoModel);
    return;
  }
  auto* animation = model->getComponent<Animation>();
  if (!animation) return;
  for (const std::string& clip : animations)
    if (AnimationState* state = animation->state(clip)) state->speed = speed;
}

}  // namespace rpg
