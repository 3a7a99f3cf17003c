/*
 * Keeps a bar's value inside its range both when it is set and when it is read, because the fields
 * expose the raw number and the bounds can change afterwards.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Fields(FieldVisitor& v) {
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("wholeNumbers", wholeNumbers);
  v.field("value", value_);
}

float Slider::constrain(float v) const {
  // A range given backwards still bounds the value.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return constrain(value_); }

void Slider::setValue(float v) { value_ = constrain(v); }

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  // Equal bounds would divide by zero.
  if (range == 0 || !std::isfinite(range)) return 0;
  // A backwards range works too: from 10 down to 0, the value 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((value() - minValue) / range, 0.0f, 1.0f);
}

}  // namespace engine
