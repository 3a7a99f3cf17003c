#pragma once
// A floating text (damage, "Evaded", pickups) that rises above its world point for a
// moment and goes. Its creator sets `damage` right after creating it.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"

namespace rpg {

class DamagePopup : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DamagePopup";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnGUI() override;

  engine::Vec3 targetScreenPosition{0, 0, 0};  // where the last GUI pass put the text
  std::string damage;                          // the text shown
  engine::GuiStyle fontStyle;
  float duration = 0.5f;  // seconds until the popup goes
  int glide = 50;         // pixels above the world point; grows while the popup lives

 private:
  engine::Routine Rise();
};

}  // namespace rpg
