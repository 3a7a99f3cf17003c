/*
 * Fills in the lookups that the shared spawner leaves open with the story's component types, and
 * points enemies at each new player.
 */
#include "story/player/world/SpawnPlayerC.h"

#include "common/Tags.h"
#include "common/combat/AttackCore.h"
#include "platform/core/World.h"
#include "story/player/camera/ARPGcameraC.h"
#include "story/player/stats/StatusC.h"
#include "story/player/world/FollowTargetUser.h"

using namespace engine;

namespace story {

common::StatBlock* SpawnPlayerC::statsOf(GameObject& p) const { return p.getComponent<StatusC>(); }

GameObject* SpawnPlayerC::ownCameraOf(GameObject& p) const {
  // The story attack controller is built on the shared attack core, which holds the camera.
  const auto* attack = p.getComponent<common::AttackCore>();
  // Null when the player has no attack controller or its camera is unset.
  return attack ? attack->Maincam.get() : nullptr;
}

common::OrbitCamera* SpawnPlayerC::orbitCameraOf(GameObject& camera) const {
  return camera.getComponent<ARPGcameraC>();
}

void SpawnPlayerC::playerMade(GameObject& made) {
  // Reaches the enemies present at this moment. Each component is tested by dynamic_cast, so one
  // enemy can have several takers; those being destroyed are passed over.
  for (GameObject* enemy : world().findGameObjectsWithTag(common::tags::kEnemy))
    for (const auto& component : enemy->components())
      if (auto* ai = dynamic_cast<FollowTargetUser*>(component.get()); ai && !component->destroying())
        ai->setFollowTarget(made);
}

}  // namespace story
