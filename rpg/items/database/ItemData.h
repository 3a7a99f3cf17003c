#pragma once
// The role-playing item database (the shared records and their checked look-ups).
#include "common/items/ItemDataCore.h"

namespace rpg {

class ItemData : public common::ItemDataCore {
 public:
  static constexpr const char* kTypeName = "ItemData";
};

}  // namespace rpg
