#pragma once
// The player's bag, the same fields in both games: usable items with quantities, equipment,
// the worn weapon and armour, and cash. The "Temp" group at death reads it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"

namespace engine {
class GameObject;
}

namespace common {

class InventoryCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "InventoryCore";
  void Fields(engine::FieldVisitor& v) override;

  bool menu = false;
  bool itemMenu = true;
  bool equipMenu = false;
  std::vector<int> itemSlot = std::vector<int>(16, 0);      // usable id per bag slot, 0 = empty
  std::vector<int> itemQuantity = std::vector<int>(16, 0);  // quantity per bag slot
  std::vector<int> equipment = std::vector<int>(8, 0);      // equipment id per slot, 0 = empty
  int weaponEquip = 0;                                      // 0 = none
  bool allowWeaponUnequip = false;
  int armorEquip = 0;  // 0 = none
  bool allowArmorUnequip = true;
  std::vector<engine::Ref<engine::GameObject>> weapon = std::vector<engine::Ref<engine::GameObject>>(1);
  engine::Ref<engine::GameObject> player;      // the inventory's own object when empty
  engine::Ref<engine::GameObject> database;    // carries the item database
  engine::Ref<engine::GameObject> fistPrefab;  // bare-hands damage carrier
  int cash = 500;
  engine::GuiSkin skin;
  engine::Rect windowRect{260, 140, 280, 385};

 protected:
  InventoryCore() = default;
};

}  // namespace common
