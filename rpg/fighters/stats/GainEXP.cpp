#include "rpg/fighters/stats/GainEXP.h"

#include "common/Tags.h"
#include "platform/core/World.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace rpg {

namespace tags = common::tags;

void GainEXP::Fields(FieldVisitor& v) {
  v.field("expGain", expGain);
  v.field("player", player);
}

void GainEXP::Start() {
  if (!player) player = Ref<GameObject>(world().findWithTag(tags::kPlayer));
  // No player in the scene (it died first): nobody to reward.
  if (auto* status = player ? player->getComponent<Status>() : nullptr) status->gainEXP(expGain);
}

}  // namespace rpg
