#include "rpg/saves/keys/PlayerKeys.h"

#include "common/fighters/StatBlock.h"
#include "platform/core/GameObject.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/saves/quests/QuestStat.h"

namespace rpg {

namespace keys = common::keys;
using common::KeyGroup;
using common::KeyWriter;

PlayerParts PlayerParts::of(const engine::GameObject& player) {
  PlayerParts parts;
  // A component that is absent leaves a null pointer, and the group builders test each one, so a
  // player without a bag still gets its other sections.
  parts.status = player.getComponent<Status>();
  parts.bag = player.getComponent<Inventory>();
  parts.quests = player.getComponent<QuestStat>();
  parts.skills = player.getComponent<SkillWindow>();
  return parts;
}

// These keys carry no slot number, so a slot save and the stage snapshot overwrite the same three
// values. LoadData therefore reads the position written last, whichever slot it restores.
void writePosition(KeyWriter& out, engine::Vec3 position) {
  out.setFloatKey(keys::kPlayerX, position.x);
  out.setFloatKey(keys::kPlayerY, position.y);
  out.setFloatKey(keys::kPlayerZ, position.z);
}

KeyWriter slotGroup(const PlayerParts& player, int slot, engine::Vec3 position) {
  KeyWriter out(KeyGroup::slot(slot));
  out.setInt(keys::kPreviousSave, keys::kUsedMarker);
  if (player.status) out.setString(keys::kName, player.status->characterName);
  writePosition(out, position);
  if (player.status) {
    out.setInt(keys::kPlayerId, player.status->characterId);
    common::writeStats(out, *player.status, true);
  }
  if (player.bag) common::writeBag(out, *player.bag);
  if (player.quests) common::writeQuests(out, *player.quests);
  if (player.skills) common::writeSkills(out, *player.skills, true);
  return out;
}

KeyWriter stageGroup(const PlayerParts& player, engine::Vec3 position) {
  KeyWriter out(KeyGroup::stage());
  out.setInt(keys::kPreviousSave, keys::kUsedMarker);
  writePosition(out, position);
  if (player.status) common::writeStats(out, *player.status, false);
  if (player.bag) common::writeBag(out, *player.bag);
  if (player.quests) common::writeQuests(out, *player.quests);
  if (player.skills) common::writeSkills(out, *player.skills, false);
  return out;
}

}  // namespace rpg
