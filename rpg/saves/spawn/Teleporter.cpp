/*
 * Gives the shared teleporter the player's Status, or null without one.
 */
#include "rpg/saves/spawn/Teleporter.h"

#include "platform/core/GameObject.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg {

common::StatBlock* Teleporter::statsOf(engine::GameObject& p) const { return p.getComponent<Status>(); }

}  // namespace rpg
