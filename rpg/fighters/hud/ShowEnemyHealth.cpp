#include "rpg/fighters/hud/ShowEnemyHealth.h"

#include "platform/core/GameObject.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg {

// Gives the shared enemy bar the enemy's Status, or null if it has none.
const common::StatBlock* ShowEnemyHealth::statsOf(const engine::GameObject& enemy) const {
  return enemy.getComponent<Status>();
}

}  // namespace rpg
