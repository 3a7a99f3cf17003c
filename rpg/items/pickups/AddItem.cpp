/*
 * Hands an item to the bag of the player who touches it, by trigger or by collision. Both contacts
 * end in AddItemToPlayer, which removes the pickup only once the bag has accepted the item.
 */
#include "rpg/items/pickups/AddItem.h"

#include <string>

#include "common/Tags.h"
#include "common/fighters/Numbers.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/items/pickups/PickupParts.h"

using namespace engine;

namespace rpg {

void AddItem::Fields(FieldVisitor& v) {
  v.field("itemID", itemID);
  v.field("itemQuantity", itemQuantity);
  v.field("textPopup", textPopup);
  v.field("master", master);
  v.field("popup", popup);
  v.field("itemType", itemType, common::kItTypeCount);
  v.field("duration", duration);
}

void AddItem::Start() { startPickup(*this, master, duration); }

void AddItem::OnTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(common::tags::kPlayer)) AddItemToPlayer(other.gameObject());
}

void AddItem::OnCollisionEnter(const Collision& collision) {
  // The collision's object may be empty, so it is tested before its tag is read.
  if (collision.gameObject && collision.gameObject->compareTag(common::tags::kPlayer))
    AddItemToPlayer(collision.gameObject);
}

void AddItem::AddItemToPlayer(Ref<GameObject> other) {
  if (taken || !other) return;
  auto* bag = other->getComponent<Inventory>();
  if (!bag) return;
  // Both calls return true for a full bag, not for success. Equipment goes in as one piece,
  // whatever `itemQuantity` says.
  const bool full = itemType == common::ItType::Usable ? bag->AddItem(itemID, itemQuantity) : bag->AddEquipment(itemID);
  // Leaving before `taken` is set lets a later contact try again.
  if (full) return;
  taken = true;
  GameObject& root = transform().root().gameObject();
  master = root;
  if (!textPopup.empty()) showPickupPopup(*this, popup, textPopup);
  world().destroy(root);
}

}  // namespace rpg
