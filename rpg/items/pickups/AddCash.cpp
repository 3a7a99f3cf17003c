#include "rpg/items/pickups/AddCash.h"

#include <string>

#include "common/Tags.h"
#include "common/fighters/Numbers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/items/pickups/PickupParts.h"

using namespace engine;

namespace rpg {

void AddCash::Fields(FieldVisitor& v) {
  v.field("cashMin", cashMin);
  v.field("cashMax", cashMax);
  v.field("duration", duration);
  v.field("master", master);
  v.field("popup", popup);
}

void AddCash::Start() { startPickup(*this, master, duration); }

void AddCash::OnTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(common::tags::kPlayer)) AddCashToPlayer(other.gameObject());
}

int AddCash::Roll() {
  // Crossed bounds would draw from above cashMax: they give cashMin instead.
  if (cashMax <= cashMin) return cashMin;
  // The defaults 10 and 50 give 10 to 49.
  return world().random().range(cashMin, cashMax);
}

void AddCash::AddCashToPlayer(Ref<GameObject> other) {
  if (taken || !other) return;
  auto* bag = other->getComponent<Inventory>();
  // An object without a bag leaves before `taken` is set, so the money stays available.
  if (!bag) return;
  // Set before the payout, so another contact before the object is gone pays nothing.
  taken = true;
  const int n = Roll();
  bag->cash = common::addInt(bag->cash, n);
  GameObject& root = transform().root().gameObject();
  master = root;
  // The popup is placed at the pickup's own position, so it is made before the pickup is
  // destroyed.
  showPickupPopup(*this, popup, "Money " + std::to_string(n));
  world().destroy(root);
}

}  // namespace rpg
