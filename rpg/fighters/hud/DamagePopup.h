#pragma once
// A floating text (damage, "Evaded", pickups) that rises above its world point for a
// moment and goes; the rising is the shared popup's, the drawing this game's own. Its
// creator sets `damage` right after creating it.
#include "common/hud/DamagePopupCore.h"

namespace rpg {

class DamagePopup : public common::DamagePopupCore {
 public:
  static constexpr const char* kTypeName = "DamagePopup";
  void OnGUI() override;
};

}  // namespace rpg
