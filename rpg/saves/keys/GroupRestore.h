#pragma once
// Puts a stored key group back into the role-playing player: one procedure, with the few
// differences of its four users (the save menu's "Load Game" and its scene-start load, the
// stage start, and the game-over retry) given as a variant. The steps, in order: the stat
// block, cash, the bag and equipment at their current lengths, the weapon and armour, the
// quest log, the skills, then the skill window assigns all its skills.
//
// Safe forms: a group that was never written (its marker below 1) is skipped with a console
// line. Every stored id is range-checked against its database (items, equipment, quests,
// skills) and reads as none when out of range; a stored array size out of range reads as an
// empty array; `maxExp` ends at least 1, and the quest arrays at least as long as the quest
// database (and five slots), keeping what they hold. A player without a weapon gets bare
// hands (the bonuses are worked out again and the fist carrier set).
#include <string>

#include "common/saves/SaveKeys.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace rpg {

struct Restore {
  enum class Health { Stored, Full };

  common::KeyGroup group;
  std::string marker;  // holds 1 or more once the group was written
  std::string what;    // for the console line of a skipped restore
  bool name = true;
  bool characterId = false;
  Health health = Health::Full;
  bool learnedList = true;
  bool lockCursor = false;  // after the weapon step

  // The save menu's "Load Game": the stored current health.
  static Restore slotLoad(int slot);
  // The scene-start load of a slot: full health.
  static Restore slotStart(int slot);
  static Restore stage();
  static Restore retry();
};

// False, with the console line "<what> was never saved: nothing is restored", when the
// group's marker is below 1.
bool groupWritten(engine::World& world, const Restore& how);
// False when skipped (never written).
bool restoreGroup(engine::GameObject& player, const Restore& how);

}  // namespace rpg
