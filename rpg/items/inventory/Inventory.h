#pragma once
// The role-playing player's bag (the shared bag fields). The stat block's save at death
// reads it; the bag's operations and windows come with the item system.
#include "common/items/InventoryCore.h"

namespace rpg {

class Inventory : public common::InventoryCore {
 public:
  static constexpr const char* kTypeName = "Inventory";
};

}  // namespace rpg
