#pragma once
// The story game's recipe database: the shared recipe records. No story component reads it
// yet; the scenes carry it.
#include "common/items/CraftingDataCore.h"

namespace story {

class CraftingDataC : public common::CraftingDataCore {
 public:
  static constexpr const char* kTypeName = "CraftingDataC";
};

}  // namespace story
