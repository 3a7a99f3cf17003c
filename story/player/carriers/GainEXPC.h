#pragma once
// Gives the story player experience when its object starts: the shared reward rule.
#include "common/fighters/GainEXPCore.h"

namespace story {

class GainEXPC : public common::GainEXPCore {
 public:
  static constexpr const char* kTypeName = "GainEXPC";
};

}  // namespace story
