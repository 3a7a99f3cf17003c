#pragma once
// Fits the player's attacks and animation to what the bag puts on or takes off, as the bag
// announces it (EquipmentNotices). Putting on a weapon with a carrier makes that the attack
// carrier; on a clip-animated player (PlayerAnimation) a weapon's combo clips go onto the
// combo layer with its attack movement, speed and delay, the record's movement clips that
// are set replace the player's (armour too) and the clip speeds are applied again; on a
// state-machine player (PlayerMecanimAnimation) a weapon hands its attack settings and
// combo, and the machine takes the weapon type and plays the idle state. Taking the weapon
// off brings back the bare-hands carrier, empty when the bag has none; the clips stay until
// the next weapon.
//
// A player without an attack controller or an animation component is told in a console
// line; the other parts still fit.
namespace engine {
class World;
}

namespace rpg {

struct EquipmentChange;

class WeaponFitting {
 public:
  // Starts listening in this world.
  static void attach(engine::World& world);
  static void fit(engine::World& world, const EquipmentChange& change);
};

}  // namespace rpg
