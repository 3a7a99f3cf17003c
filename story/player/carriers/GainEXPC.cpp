/*
 * Makes the shared reward rule pay into the StatusC of the rewarded object.
 */
#include "story/player/carriers/GainEXPC.h"

#include "platform/core/GameObject.h"
#include "story/player/stats/StatusC.h"

namespace story {

common::StatBlock* GainEXPC::statsOf(engine::GameObject& rewarded) const { return rewarded.getComponent<StatusC>(); }

}  // namespace story
