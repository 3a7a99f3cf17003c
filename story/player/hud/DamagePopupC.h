#pragma once
// The story game's floating damage text: the shared popup's rising and timed removal, and
// no drawing of its own (what shows on screen is the popup template itself). The story
// carrier sets `damage` to the hit's result right after creating it.
#include "common/hud/DamagePopupCore.h"

namespace story {

class DamagePopupC : public common::DamagePopupCore {
 public:
  static constexpr const char* kTypeName = "DamagePopupC";
};

}  // namespace story
