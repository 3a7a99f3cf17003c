#pragma once
// A fixed story zone that hurts the player on each entry: the shared zone rule on the story
// stat block.
#include "common/fighters/carriers/DamageAreaCore.h"

namespace story {

class DamageAreaC : public common::DamageAreaCore {
 public:
  static constexpr const char* kTypeName = "DamageAreaC";

 protected:
  common::StatBlock* statsOf(engine::GameObject& fighter) const override;
};

}  // namespace story
