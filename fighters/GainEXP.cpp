#include "fighters/GainEXP.h"

#include "fighters/Status.h"
#include "platform/core/World.h"

using namespace engine;

namespace fighters {

void GainEXP::Fields(FieldVisitor& v) {
  v.field("expGain", expGain);
  v.field("player", player);
}

void GainEXP::Start() {
  if (!player) player = Ref<GameObject>(world().findWithTag("Player"));
  // No player in the scene (it died first): nobody to reward.
  if (auto* status = player ? player->getComponent<Status>() : nullptr) status->gainEXP(expGain);
}

}  // namespace fighters
