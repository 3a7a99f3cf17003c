/*
 * Holds the start and the popup that the money and item pickups have in common.
 */
#include "rpg/items/pickups/PickupParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rpg/fighters/hud/DamagePopup.h"

using namespace engine;

namespace rpg {

void startPickup(Component& pickup, Ref<GameObject>& master, float duration) {
  GameObject& root = pickup.transform().root().gameObject();
  master = root;
  // A trigger collider lets the player walk into the pickup and raises OnTriggerEnter instead of
  // blocking.
  if (auto* collider = pickup.getComponent<Collider>()) collider->setTrigger(true);
  if (duration > 0) pickup.world().destroy(root, duration);
}

void showPickupPopup(Component& pickup, const Ref<GameObject>& popup, const std::string& text) {
  if (!popup) return;
  GameObject* made = pickup.world().instantiate(*popup, pickup.transform().position(), pickup.transform().rotation());
  if (!made) return;
  // A template without a DamagePopup still appears, but its text is not set.
  if (auto* p = made->getComponent<DamagePopup>()) p->damage = text;
}


}  // namespace rpg
