/*
 * Tells the shared damage zone to use the fighter's Status, null when it has none.
 */
#include "rpg/fighters/carriers/DamageArea.h"

#include "platform/core/GameObject.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg {

common::StatBlock* DamageArea::statsOf(engine::GameObject& fighter) const { return fighter.getComponent<Status>(); }

}  // namespace rpg
