/*
 * Points the shared zone rule at the StatusC of the fighter it hurts.
 */
#include "story/player/carriers/DamageAreaC.h"

#include "platform/core/GameObject.h"
#include "story/player/stats/StatusC.h"

namespace story {

common::StatBlock* DamageAreaC::statsOf(engine::GameObject& fighter) const { return fighter.getComponent<StatusC>(); }

}  // namespace story
