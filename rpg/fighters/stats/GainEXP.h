#pragma once
// Gives the role-playing player experience when its object starts: the shared reward rule.
#include "common/fighters/GainEXPCore.h"

namespace rpg {

class GainEXP : public common::GainEXPCore {
 public:
  static constexpr const char* kTypeName = "GainEXP";
};

}  // namespace rpg
