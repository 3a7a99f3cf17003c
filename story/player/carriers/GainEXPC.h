#pragma once
// Gives the story player experience when its object starts: the shared reward rule on the
// story stat block.
#include "common/fighters/GainEXPCore.h"

namespace story {

class GainEXPC : public common::GainEXPCore {
 public:
  static constexpr const char* kTypeName = "GainEXPC";

 protected:
  common::StatBlock* statsOf(engine::GameObject& rewarded) const override;
};

}  // namespace story
