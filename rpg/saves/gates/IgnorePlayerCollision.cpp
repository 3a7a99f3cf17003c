/*
 * Finds the tagged player and switches off physics contact between its collider and this object's
 * own.
 */
#include "rpg/saves/gates/IgnorePlayerCollision.h"

#include "common/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace rpg {

void IgnorePlayerCollision::Fields(FieldVisitor& v) { v.field("player", player); }

void IgnorePlayerCollision::Update() {
  if (player) return;
  player = Ref<GameObject>(world().findWithTag(common::tags::kPlayer));
  if (!player) return;
  // Both colliders must exist in the frame the player is found, because the stored reference ends
  // the search for as long as that player lives.
  Collider* theirs = player->getComponent<Collider>();
  Collider* ours = getComponent<Collider>();
  if (theirs && ours) world().system<Physics>().ignoreCollision(*theirs, *ours);
}

}  // namespace rpg
