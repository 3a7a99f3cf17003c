#include "rpg/saves/keys/PlayerKeys.h"

#include "platform/core/GameObject.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/saves/quests/QuestStat.h"

namespace rpg {

PlayerParts PlayerParts::of(const engine::GameObject& player) {
  PlayerParts parts;
  parts.status = player.getComponent<Status>();
  parts.bag = player.getComponent<Inventory>();
  parts.quests = player.getComponent<QuestStat>();
  parts.skills = player.getComponent<SkillWindow>();
  return parts;
}

}  // namespace rpg
