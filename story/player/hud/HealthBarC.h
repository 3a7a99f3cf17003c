#pragma once
// The story player's health, mana and experience bars: the shared bars. The bar widths are
// not cut to whole numbers (value x 100 / maximum x pixels per percent, in single
// precision), and the number texts are as wide as a full bar, a fraction included. A
// maximum of 0 draws an empty bar.
#include "common/hud/HealthBarCore.h"

namespace story {

class HealthBarC : public common::HealthBarCore {
 public:
  static constexpr const char* kTypeName = "HealthBarC";
  void Fields(engine::FieldVisitor& v) override;

  float hptext = 100;  // width of the health and mana texts

 protected:
  float barWidthOf(int current, int maximum) const override;
  void fitTextWidth() override { hptext = barMultiply * 100.0f; }
  float textWidth() const override { return hptext; }
};

}  // namespace story
