#include "rpg/saves/keys/TempSave.h"

#include "common/Tags.h"
#include "common/fighters/DeathNotices.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/saves/keys/PlayerKeys.h"

using namespace engine;

namespace rpg {

void TempSave::attach(World& world) {
  common::DeathNotices::of(world).listen([](common::StatBlock& fighter) {
    if (fighter.gameObject().compareTag(common::tags::kPlayer)) write(fighter);
  });
}

void TempSave::write(const common::StatBlock& player) {
  PlayerParts parts = PlayerParts::of(player.gameObject());
  parts.status = &player;
  common::saveAtDeath(player.world(), player.gameObject().name(), parts, {"Inventory", "QuestStat", "SkillWindow"},
                      tempGroup(parts));
}

}  // namespace rpg
