/*
 * Gives the shared carrier its role-playing parts, looked up on the fighter's own object: Status
 * to take the damage and ShowEnemyHealth to show it. Either lookup may yield null.
 */
#include "rpg/fighters/carriers/BulletStatus.h"

#include "platform/core/GameObject.h"
#include "rpg/fighters/hud/ShowEnemyHealth.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg {

common::StatBlock* BulletStatus::statsOf(engine::GameObject& fighter) const { return fighter.getComponent<Status>(); }

common::EnemyHealthCore* BulletStatus::enemyBarOf(engine::GameObject& attacker) const {
  return attacker.getComponent<ShowEnemyHealth>();
}

}  // namespace rpg
