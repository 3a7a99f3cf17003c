#include "story/player/rig/ChangePlayer.h"

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "story/player/rig/RigModelUser.h"

using namespace engine;

namespace story {

void ChangePlayer::Players::Fields(FieldVisitor& v) {
  v.field("mainPlayer", mainPlayer);
  v.field("radius_charController", radius_charController);
  v.field("height_charController", height_charController);
  v.field("charControllerPos", charControllerPos);
}

void ChangePlayer::Fields(FieldVisitor& v) {
  v.field("charContoller", charContoller);
  v.field("players", players);
}

// Overwrites whatever the field held before. Until this has run, a switch fits the controller the
// field was loaded with, or none.
void ChangePlayer::Start() { charContoller = Ref<CharacterController>(getComponent<CharacterController>()); }

std::string ChangePlayer::noModelLine(int index, std::size_t models) {
  return "ChangePlayer: no model " + std::to_string(index) + " (the rig has " + std::to_string(models) +
         "); nothing changed";
}

void ChangePlayer::ActivePlayerWithIndex(int index) {
  // Refused before anything is hidden, so a bad index keeps the current model: with 3 models, 0 to
  // 2 pass, while -1 and 3 are only logged.
  if (index < 0 || static_cast<std::size_t>(index) >= players.size()) {
    world().console().log(noModelLine(index, players.size()));
    return;
  }
  // The chosen model is hidden as well, so picking the one already shown turns it off and on
  // again.
  for (Players& p : players)
    if (p.mainPlayer) p.mainPlayer->setActive(false);
  const Players& chosen = players[static_cast<std::size_t>(index)];
  // Done before the model is checked, so an entry without a model still changes the controller's
  // shape.
  fitController(chosen);
  // An entry without its model leaves the rig without one shown: the scene file named
  // the missing reference when it loaded.
  GameObject* model = chosen.mainPlayer.get();
  if (!model) return;
  model->setActive(true);
  handModelToRig(*model);
}

void ChangePlayer::fitController(const Players& model) {
  CharacterController* controller = charContoller.get();
  if (!controller) return;
  controller->setCenter(model.charControllerPos);
  controller->setRadius(model.radius_charController);
  controller->setHeight(model.height_charController);
}

void ChangePlayer::handModelToRig(GameObject& model) {
  Animator* animator = model.getComponent<Animator>();
  // Components already being destroyed are passed over. The animator is handed on as found, so
  // users must cope with null for a model without one.
  for (const auto& component : gameObject().components())
    if (auto* user = dynamic_cast<RigModelUser*>(component.get()); user && !component->destroying())
      user->useRigModel(model, animator);
}

// Returns the first model whose own active flag is on. The result is also 0 when none is shown or
// the list is empty, so 0 alone does not prove that the first model is active.
int ChangePlayer::GetActivePlayerIndex() const {
  for (std::size_t i = 0; i < players.size(); ++i)
    if (players[i].mainPlayer && players[i].mainPlayer->activeSelf()) return static_cast<int>(i);
  return 0;
}

GameObject* ChangePlayer::shownModel() const {
  for (const Players& p : players)
    if (p.mainPlayer && p.mainPlayer->activeSelf()) return p.mainPlayer.get();
  return nullptr;
}

}  // namespace story
