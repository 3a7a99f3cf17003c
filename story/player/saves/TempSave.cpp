#include "story/player/saves/TempSave.h"

#include "common/Tags.h"
#include "common/fighters/DeathNotices.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "story/player/items/InventoryC.h"
#include "story/player/quests/QuestStatC.h"
#include "story/player/skills/SkillWindowC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace story {

void TempSave::attach(World& world) {
  common::DeathNotices::of(world).listen([](common::StatBlock& fighter) {
    // The role-playing game's stat block has a writer of its own.
    if (&fighter.type() != &typeOf<StatusC>() || !fighter.gameObject().compareTag(common::tags::kPlayer)) return;
    write(static_cast<StatusC&>(fighter));
  });
}

void TempSave::write(StatusC& player) {
  World& world = player.world();
  const common::PlayerParts parts = partsOf(player);
  const std::string& who = player.gameObject().name();
  if (!parts.bag) world.console().log(who + " has no InventoryC: the bag is not saved");
  if (!parts.quests) world.console().log(who + " has no QuestStatC: the quest log is not saved");
  if (!parts.skills) world.console().log(who + " has no SkillWindowC: the skill list is not saved");
  keysOf(parts).writeTo(world.prefs());
  world.console().log("Saved");
}

common::PlayerParts TempSave::partsOf(const StatusC& player) {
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
  out.setIntKey(common::keys::kPreviousSave, kMarker);
  common::writeTempGroup(out, player);
  return out;
}

}  // namespace story
