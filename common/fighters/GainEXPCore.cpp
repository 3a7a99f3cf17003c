#include "common/fighters/GainEXPCore.h"

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void GainEXPCore::Fields(FieldVisitor& v) {
  v.field("expGain", expGain);
  v.field("player", player);
}

void GainEXPCore::Start() {
  if (!player) player = Ref<GameObject>(world().findWithTag(tags::kPlayer));
  // No player in the scene (it died first): nobody to reward.
  if (StatBlock* status = player ? player->getComponent<StatBlock>() : nullptr) status->gainEXP(expGain);
}

}  // namespace common
