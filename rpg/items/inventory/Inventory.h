#pragma once
// The role-playing player's bag over the shared bag fields: 16 usable slots with quantities,
// 8 equipment slots, the worn weapon and armour, and cash. Its operations add, sort, check,
// find and remove items, use a usable item on the player's stat block, and put equipment on
// and take it off with the stat bonuses and the weapon meshes; what the weapon hands to the
// attack controller and the animation is announced (EquipmentNotices). Filled slots come
// first: every removal compacts. The bag's window (key "i", Return or keypad Enter; the bag
// and equipment pages) belongs to the same component and follows the role-playing window
// rule (windows/InventoryWindow.cpp).
//
// Ids index the item database (`database`) only through its checked look-ups; bag lengths
// are whatever the arrays hold, and a quantity list shorter than the slot list counts as
// the bag's end.
#include <string>

#include "common/items/InventoryCore.h"

namespace common {
struct Equip;
}

namespace rpg {

class ItemData;
class Status;

class Inventory : public common::InventoryCore {
 public:
  static constexpr const char* kTypeName = "Inventory";
  static constexpr const char* kFull = "Full";
  static constexpr const char* kNoItem = "No Item";
  static constexpr int kNotFound = 50;  // added to the length by the find operations
  static constexpr engine::Rect kHomeRect{260, 140, 280, 385};
  static void Describe(engine::TypeBuilder<Inventory>& t);

  void Start() override;
  void Update() override;
  void OnGUI() override;

  void UseItem(int id);
  // `slot` is the bag slot the piece came from; any other value leaves the bag alone.
  void EquipItem(int id, int slot);
  void RemoveWeaponMesh();
  void UnEquip(int id);
  // No weapon worn (a restored player without one): the bare-hands carrier is announced, the
  // weapon meshes hidden and the bonuses worked out again, as taking the weapon off does.
  void BareHands();
  void ItemWindow(int windowID);
  // True when the bag is full and nothing was added.
  bool AddItem(int id, int quan);
  bool AddEquipment(int id);
  void AutoSortItem();
  void AutoSortEquipment();
  void OnOffMenu();
  void ResetPosition();
  bool CheckItem(int id, int type, int qty) const;
  // The bag length + 50 when no slot holds it.
  int FindItemSlot(int id) const;
  int FindEquipmentSlot(int id) const;
  bool RemoveItem(int id, int amount);
  bool RemoveEquipment(int id);

  int bagLength() const;
  int equipmentLength() const { return static_cast<int>(equipment.size()); }
  engine::GameObject& playerObject() const;
  const ItemData* itemDatabase() const;

 private:
  void RecalculateBonuses();
  void TakeOffWeapon(const common::Equip& record);
  void RefitHolders(const common::Equip& record);
  void RefitHolder(std::size_t j, engine::GameObject& model);
  void HideHolders(std::size_t from);
  void BagPage();
  void EquipmentPage();
  // A slot button with its icon and the tooltip "name, two line breaks, description".
  bool SlotButton(engine::Rect rect, const engine::Texture& icon, const std::string& name,
                  const std::string& description);

  mutable bool reportedNoDatabase_ = false;  // the window asks every frame: one line is enough
};

}  // namespace rpg
