#pragma once
// The role-playing player's parts that the key groups read (its stat block, bag, quest log
// and skill window), and the writers of the groups only this game has: a save slot (with
// its used-slot marker first and the learned skills last) and the stage snapshot (marked
// "StagePreviousSave", no name, id, current health or learned skills). Both write the
// shared, never-suffixed position keys where the group's order has them. The sections
// themselves are the shared player sections.
#include "common/saves/PlayerSections.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace rpg {

struct PlayerParts : common::PlayerParts {
  static PlayerParts of(const engine::GameObject& player);
};

using common::tempGroup;

// Slot 0 to 2.
common::KeyWriter slotGroup(const PlayerParts& player, int slot, engine::Vec3 position);
common::KeyWriter stageGroup(const PlayerParts& player, engine::Vec3 position);
// The three position keys.
void writePosition(common::KeyWriter& out, engine::Vec3 position);

}  // namespace rpg
