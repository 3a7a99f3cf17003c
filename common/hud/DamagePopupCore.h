#pragma once
// The floating damage text of both games: created on a hit with its text set right after,
// it lives `duration` seconds while `glide` grows by 2 every 0.03 s. What it draws is each
// game's own.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"

namespace common {

class DamagePopupCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DamagePopupCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Vec3 targetScreenPosition{0, 0, 0};  // where the last GUI pass put the text
  std::string damage;                          // the text shown
  engine::GuiStyle fontStyle;
  float duration = 0.5f;  // seconds until the popup goes
  int glide = 50;         // pixels above the world point; grows while the popup lives

 protected:
  DamagePopupCore() = default;

 private:
  engine::Routine Rise();
};

}  // namespace common
