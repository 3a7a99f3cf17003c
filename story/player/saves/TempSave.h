#pragma once
// Writes the story player's death for the game-over retry: "PreviousSave" = 10, then the
// "Temp" group with the same keys as the role-playing game's, read from the story bag,
// quest log and skill window. It listens for deaths announced by the stat blocks and saves
// a fighter tagged "Player" while it is still whole; a missing part is reported and left
// out. Attached only to a world that plays the story game.
#include "common/saves/PlayerSections.h"

namespace engine {
class World;
}

namespace story {

class TempSave {
 public:
  // The value of the bare "PreviousSave" marker that a story death leaves.
  static constexpr int kMarker = 10;

  // Starts listening in this world.
  static void attach(engine::World& world);
  // The marker and the "Temp" group of this player, with a console line for each missing
  // part and "Saved".
  static void write(const common::StatBlock& player);
  // The player's stat block, bag, quest log and skill window; any but the first may be missing.
  static common::PlayerParts partsOf(const common::StatBlock& player);
  // The keys in the order they are written: the marker, then the "Temp" group.
  static common::KeyWriter keysOf(const common::PlayerParts& player);
};

}  // namespace story
