#pragma once
// The role-playing recipe database (the shared recipe records).
#include "common/items/CraftingDataCore.h"

namespace rpg {

class CraftingData : public common::CraftingDataCore {
 public:
  static constexpr const char* kTypeName = "CraftingData";
};

}  // namespace rpg
