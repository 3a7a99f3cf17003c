#pragma once
// Where the bag announces what the worn equipment hands to the player's attack controller
// and animation, so the bag never reaches for them. Listeners hear, in order:
// - PutOn (a weapon or an armour was put on): when the record is a weapon with an
//   `attackPrefab`, that becomes the attack carrier; a weapon's combo clips, attack
//   movement, speed and delay replace the controller's; the record's movement clips that
//   are set replace the player's (armour too); a state-machine player takes the weapon type
//   and the idle clip's name.
// - WeaponOff: the carrier becomes `fist` (empty when the bag has no bare-hands carrier);
//   the clips and attack settings stay until another weapon is put on.
// The bag itself keeps the stat bonuses and the weapon meshes.
#include <functional>
#include <vector>

#include "common/items/ItemRecords.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace rpg {

struct EquipmentChange {
  enum class Kind { PutOn, WeaponOff };
  Kind kind = Kind::PutOn;
  engine::GameObject& player;    // carries the stat block, the attack controller and the animation
  int id = 0;                    // the equipment id put on; 0 for WeaponOff
  const common::Equip& record;   // its record (WeaponOff: the record taken off)
  engine::Ref<engine::GameObject> fist;  // WeaponOff: the bare-hands carrier
};

class EquipmentNotices : public engine::WorldSystem {
 public:
  using Listener = std::function<void(const EquipmentChange&)>;

  explicit EquipmentNotices(engine::World&) {}
  static EquipmentNotices& of(engine::World& world) { return world.system<EquipmentNotices>(); }

  void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
  void announce(const EquipmentChange& change) {
    // By index: a listener may start another listener.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](change);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace rpg
