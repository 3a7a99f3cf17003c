#include "rpg/fighters/hud/HealthBar.h"

#include "common/fighters/Numbers.h"
#include "common/hud/HudBars.h"

namespace rpg {

void HealthBar::Fields(engine::FieldVisitor& v) {
  HealthBarCore::Fields(v);
  v.field("hptext", hptext);
}

float HealthBar::barWidthOf(int current, int maximum) const {
  return static_cast<float>(common::barWidth(barMultiply, current, maximum));
}

// A barMultiply of 1.255 gives 125: the fraction is dropped, not rounded.
void HealthBar::fitTextWidth() { hptext = common::truncToInt(barMultiply * 100.0f); }

}  // namespace rpg
