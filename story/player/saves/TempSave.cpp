#include "story/player/saves/TempSave.h"

#include "common/Tags.h"
#include "common/fighters/DeathNotices.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "story/player/items/InventoryC.h"
#include "story/player/saves/QuestStatC.h"
#include "story/player/stats/SkillWindowC.h"

using namespace engine;

namespace story {

void TempSave::attach(World& world) {
  common::DeathNotices::of(world).listen([](common::StatBlock& fighter) {
    if (fighter.gameObject().compareTag(common::tags::kPlayer)) write(fighter);
  });
}

void TempSave::write(const common::StatBlock& player) {
  const common::PlayerParts parts = partsOf(player);
  common::saveAtDeath(player.world(), player.gameObject().name(), parts, {"InventoryC", "QuestStatC", "SkillWindowC"},
                      keysOf(parts));
}

common::PlayerParts TempSave::partsOf(const common::StatBlock& player) {
  const GameObject& object = player.gameObject();
  common::PlayerParts parts;
  parts.status = &player;
  parts.bag = object.getComponent<InventoryC>();
  parts.quests = object.getComponent<QuestStatC>();
  parts.skills = object.getComponent<SkillWindowC>();
  return parts;
}

common::KeyWriter TempSave::keysOf(const common::PlayerParts& player) {
  common::KeyWriter out(common::KeyGroup::temp());
  // The marker goes in ahead of the group because keysOf promises the keys in writing order.
  out.setIntKey(common::keys::kPreviousSave, kMarker);
  common::writeTempGroup(out, player);
  return out;
}

}  // namespace story
