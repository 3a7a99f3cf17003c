#pragma once
// The story game's item database: the shared usable and equipment records and their
// checked look-ups. No story component reads it yet; the scenes carry it.
#include "common/items/ItemDataCore.h"

namespace story {

class ItemDataC : public common::ItemDataCore {
 public:
  static constexpr const char* kTypeName = "ItemDataC";
};

}  // namespace story
