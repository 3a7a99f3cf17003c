#include "rpg/items/pickups/DropItem.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void ItemDrop::Fields(FieldVisitor& v) {
  v.field("itemPrefab", itemPrefab);
  v.field("dropChance", dropChance);
}

void DropItem::Fields(FieldVisitor& v) {
  v.field("itemDropSetting", itemDropSetting);
  v.field("randomPosition", randomPosition);
  v.field("dropUpward", dropUpward);
}

void DropItem::Start() {
  Random& random = world().random();
  const Vec3 here = transform().position();
  for (const ItemDrop& entry : itemDropSetting) {
    const int roll = random.range(0, 100);
    if (roll > entry.dropChance) continue;
    // The roll comes first, so an entry without a pickup is reported only when it would have
    // dropped.
    if (!entry.itemPrefab) {
      world().console().log("DropItem: a loot entry has no pickup; nothing drops");
      continue;
    }
    // These draws happen only for entries that drop, so the numbers later entries get depend on
    // earlier results.
    const float a = random.range(0.0f, randomPosition);
    const float b = random.range(0.0f, randomPosition);
    GameObject& prefab = *entry.itemPrefab;
    GameObject* made = world().instantiate(prefab, here + Vec3{a, dropUpward, b}, prefab.transform().rotation());
    if (!made) world().console().log("DropItem: the loot was not made");
  }
}

}  // namespace rpg
