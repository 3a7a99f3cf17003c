#pragma once
// A loot table (on a monster's death body, a chest): when its object starts, each entry is
// rolled once, 0 to 99, and drops when the roll is at most its chance (20 drops 21 times in
// 100; 99 or more always; a negative chance never). A drop is a copy of the entry's pickup
// at a random offset of 0 to `randomPosition` along x and z, `dropUpward` higher, with the
// template's own rotation and no parent.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

struct ItemDrop {
  engine::Ref<engine::GameObject> itemPrefab;
  int dropChance = 20;  // percent, see above
  void Fields(engine::FieldVisitor& v);
};

class DropItem : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DropItem";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  std::vector<ItemDrop> itemDropSetting = std::vector<ItemDrop>(1);
  float randomPosition = 1;
  float dropUpward = 0;
};

}  // namespace rpg
