/*
 * Gives the shared bars their story stat block and width formula, and adds the text width to the
 * base class's fields.
 */
#include "story/player/hud/HealthBarC.h"

#include "platform/core/GameObject.h"
#include "story/player/stats/StatusC.h"

namespace story {

void HealthBarC::Fields(engine::FieldVisitor& v) {
  HealthBarCore::Fields(v);
  v.field("hptext", hptext);
}

const common::StatBlock* HealthBarC::statsOf(const engine::GameObject& shown) const {
  return shown.getComponent<StatusC>();
}

float HealthBarC::barWidthOf(int current, int maximum) const {
  // The division by 0 would make an endless bar.
  if (maximum == 0) return 0;
  // The casts keep the fraction: 1 of 3 with barMultiply 2 gives about 66.67, where whole-number
  // division would give 66.
  return static_cast<float>(current) * 100.0f / static_cast<float>(maximum) * barMultiply;
}

}  // namespace story
