/*
 * Picks the player's StatusC as the stat block that the shared teleporter code works on.
 */
#include "story/player/world/TeleporterC.h"

#include "platform/core/GameObject.h"
#include "story/player/stats/StatusC.h"

namespace story {

common::StatBlock* TeleporterC::statsOf(engine::GameObject& p) const { return p.getComponent<StatusC>(); }

}  // namespace story
