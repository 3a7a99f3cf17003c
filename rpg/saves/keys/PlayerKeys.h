#pragma once
// The role-playing player's sections of the key groups (bag, quest log, skills) and the
// "Temp" group of the player as it stood at death, for the game-over retry.
#include "common/saves/SaveKeys.h"

namespace engine {
class GameObject;
}

namespace rpg {

class Status;
class Inventory;
class QuestStat;
class SkillWindow;

// The parts of the player object that the groups read; any may be missing.
struct PlayerParts {
  const Status* status = nullptr;
  const Inventory* bag = nullptr;
  const QuestStat* quests = nullptr;
  const SkillWindow* skills = nullptr;

  static PlayerParts of(const engine::GameObject& player);
};

// Sections that the player groups share.
// Cash, then item and quantity per bag index, equipment per index, weapon and armour.
void writeBag(common::KeyWriter& out, const Inventory& bag);
// Size and entries of the quest progress, then of the quest slots.
void writeQuests(common::KeyWriter& out, const QuestStat& quests);
// The three shortcut skills, then (withList) the learned-skill list.
void writeSkills(common::KeyWriter& out, const SkillWindow& skills, bool withList);

// The "Temp" group of a player in the order it is written; missing parts add no keys.
common::KeyWriter tempGroup(const PlayerParts& player);

}  // namespace rpg
