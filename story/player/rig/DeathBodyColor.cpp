#include "story/player/rig/DeathBodyColor.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "story/player/rig/SelectedCharacter.h"

using namespace engine;

namespace story {

void DeathBodyColor::Fields(FieldVisitor& v) { v.field("models", models); }

void DeathBodyColor::Start() {
  world().time().setTimeScale(1);
  const auto shown = world().system<SelectedCharacter>().indexInto(models.size(), "DeathBodyColor.models");
  if (!shown) return;
  // Hiding comes first, since the chosen model is in this list too.
  for (auto& model : models)
    if (model) model->setActive(false);
  if (auto& model = models[*shown]) model->setActive(true);
}

}  // namespace story
