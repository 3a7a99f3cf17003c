#pragma once
// The player's sections of the key groups, read from the shared field cores so that both
// games write them alike: the stats, the bag, the quest log and the skills, and the whole
// "Temp" group of the player as it stood at death, with the death save that both games'
// writers share.
#include <string>

#include "common/saves/SaveKeys.h"

namespace engine {
class World;
}

namespace common {

class StatBlock;
class InventoryCore;
class QuestStatCore;
class SkillWindowCore;

// The parts of the player object that the groups read; any may be missing.
struct PlayerParts {
  const StatBlock* status = nullptr;
  const InventoryCore* bag = nullptr;
  const QuestStatCore* quests = nullptr;
  const SkillWindowCore* skills = nullptr;
};

// Level, the base stats, experience, the limits, the current health (withHealth: only a
// save slot has it) and the stat points; never the current mana.
void writeStats(KeyWriter& out, const StatBlock& stats, bool withHealth);
// Cash, then item and quantity per bag index, equipment per index, weapon and armour.
void writeBag(KeyWriter& out, const InventoryCore& bag);
// Size and entries of the quest progress, then of the quest slots.
void writeQuests(KeyWriter& out, const QuestStatCore& quests);
// The three shortcut skills, then (withList) the learned-skill list.
void writeSkills(KeyWriter& out, const SkillWindowCore& skills, bool withList);

// The type names of one game's parts, for the console lines about a missing part.
struct PartNames {
  const char* bag;
  const char* quests;
  const char* skills;
};
// The death save: a console line for each part the player `who` lacks, the keys into the
// world's store, then "Saved".
void saveAtDeath(engine::World& world, const std::string& who, const PlayerParts& parts, const PartNames& names,
                 const KeyWriter& keys);

// The "Temp" group of a player in the order it is written; missing parts add no keys.
KeyWriter tempGroup(const PlayerParts& player);
// The same keys added to a writer of the "Temp" group.
void writeTempGroup(KeyWriter& out, const PlayerParts& player);

}  // namespace common
