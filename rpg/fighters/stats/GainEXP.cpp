/*
 * Points the shared reward rule at the Status of the rewarded object.
 */
#include "rpg/fighters/stats/GainEXP.h"

#include "platform/core/GameObject.h"
#include "rpg/fighters/stats/Status.h"

namespace rpg {

common::StatBlock* GainEXP::statsOf(engine::GameObject& rewarded) const { return rewarded.getComponent<Status>(); }

}  // namespace rpg
