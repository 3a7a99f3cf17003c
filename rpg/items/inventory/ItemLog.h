#pragma once
// Writes the player's bag to the console for headless runs: cash, the bag and the equipment
// bag, what is worn, the stats the items change, and what a weapon hands to the attacks (its
// carrier and clips) as the bag announces it. It only reads; the bag never needs it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

struct EquipmentChange;
class Inventory;

class ItemLog : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ItemLog";
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Seen {
    int cash = 0, weapon = 0, armour = 0;
    std::vector<int> slots, quantities, equipment;
    int health = 0, maxHealth = 0, atk = 0, def = 0, matk = 0, mdef = 0;
    bool operator==(const Seen&) const = default;
  };
  void Heard(const EquipmentChange& change);
  Seen Look(const Inventory& bag) const;
  std::string ItemName(const Inventory& bag, bool usable, int id) const;
  void Log(const std::string& line);

  engine::Ref<Inventory> bag_;
  Seen seen_;
};

}  // namespace rpg
