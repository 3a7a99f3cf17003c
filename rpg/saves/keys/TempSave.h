#pragma once
// Writes the "Temp" group when the role-playing player dies, for the game-over retry: it
// listens for deaths announced by the stat blocks and saves a fighter tagged "Player" while
// it is still whole. A missing bag, quest log or skill window is reported and left out.
// Attached only to a world that plays the role-playing game.
namespace common {
class StatBlock;
}

namespace engine {
class World;
}

namespace rpg {

class TempSave {
 public:
  // Starts listening in this world.
  static void attach(engine::World& world);
  // The "Temp" group of this player, with a console line for each missing part and "Saved".
  static void write(const common::StatBlock& player);
};

}  // namespace rpg
