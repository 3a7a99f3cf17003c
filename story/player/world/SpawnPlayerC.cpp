#include "story/player/world/SpawnPlayerC.h"

#include "common/Tags.h"
#include "platform/core/World.h"
#include "story/player/world/FollowTargetUser.h"

using namespace engine;

namespace story {

void SpawnPlayerC::playerMade(GameObject& made) {
  // Reaches the enemies present at this moment. Each component is tested by dynamic_cast, so one
  // enemy can have several takers; those being destroyed are passed over.
  for (GameObject* enemy : world().findGameObjectsWithTag(common::tags::kEnemy))
    for (const auto& component : enemy->components())
      if (auto* ai = dynamic_cast<FollowTargetUser*>(component.get()); ai && !component->destroying())
        ai->setFollowTarget(made);
}

}  // namespace story
