#include "rpg/saves/keys/TempSave.h"

#include "common/Tags.h"
#include "common/fighters/DeathNotices.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/saves/keys/PlayerKeys.h"

using namespace engine;

namespace rpg {

void TempSave::attach(World& world) {
  common::DeathNotices::of(world).listen([](common::StatBlock& fighter) {
    // The story game's stat block has a writer of its own.
    if (&fighter.type() != &typeOf<Status>() || !fighter.gameObject().compareTag(common::tags::kPlayer)) return;
    write(static_cast<Status&>(fighter));
  });
}

void TempSave::write(Status& player) {
  World& world = player.world();
  const PlayerParts parts = PlayerParts::of(player.gameObject());
  const std::string& who = player.gameObject().name();
  if (!parts.bag) world.console().log(who + " has no Inventory: the bag is not saved");
  if (!parts.quests) world.console().log(who + " has no QuestStat: the quest log is not saved");
  if (!parts.skills) world.console().log(who + " has no SkillWindow: the skill list is not saved");
  tempGroup(parts).writeTo(world.prefs());
  world.console().log("Saved");
}

}  // namespace rpg
