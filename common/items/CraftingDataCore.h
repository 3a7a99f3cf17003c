#pragma once
// The recipe database of both games, index = recipe id, on a scene object of its own.
#include <vector>

#include "common/items/ItemRecords.h"
#include "platform/core/Component.h"

namespace common {

class CraftingDataCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CraftingDataCore";
  void Fields(engine::FieldVisitor& v) override { v.field("craftingData", craftingData); }

  std::vector<CraftData> craftingData = std::vector<CraftData>(3);

 protected:
  CraftingDataCore() = default;
};

}  // namespace common
