/*
 * Looks up the story stat block on the enemy that the shared bar passes in.
 */
#include "story/player/hud/ShowEnemyHealthC.h"

#include "platform/core/GameObject.h"
#include "story/player/stats/StatusC.h"

namespace story {

const common::StatBlock* ShowEnemyHealthC::statsOf(const engine::GameObject& enemy) const {
  return enemy.getComponent<StatusC>();
}

}  // namespace story
