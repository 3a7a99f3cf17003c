#pragma once
// The story player's bag (the shared bag fields); the "Temp" group at death reads it.
#include "common/items/InventoryCore.h"

namespace story {

class InventoryC : public common::InventoryCore {
 public:
  static constexpr const char* kTypeName = "InventoryC";
};

}  // namespace story
