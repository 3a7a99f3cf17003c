#include "story/player/zones/DetectBearDamage.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace story {

void DetectBearDamage::Fields(FieldVisitor& v) {
  v.field("totalHealth", totalHealth);
  v.field("damage", damage);
  v.field("deathBodyPrefab", deathBodyPrefab);
}

void DetectBearDamage::OnTriggerEnter(Collider& other) {
  if (gameObject().destroying() || !other.gameObject().compareTag(kHitTag)) return;
  totalHealth -= damage;
  // With 30 health and 10 damage, two hits return here and the third, reaching exactly 0, goes on.
  if (totalHealth > 0) return;
  Transform& bear = transform();
  if (GameObject* body = deathBodyPrefab.get())
    world().instantiate(*body, bear.position(), bear.rotation());
  else
    world().console().log(gameObject().name() + ": DetectBearDamage has no deathBodyPrefab; no body is left");
  // Runs with or without a prefab, so a missing body never keeps the bear alive.
  world().destroy(gameObject());
}

}  // namespace story
