#pragma once
// A canvas slider used as a bar: a value kept between its minimum and maximum, whole
// numbers only when asked.
#include "platform/core/Component.h"

namespace engine {

class Slider : public Component {
 public:
  static constexpr const char* kTypeName = "Slider";

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;

  void Fields(FieldVisitor& v) override;

  // Clamped to the range (and rounded with wholeNumbers) whatever was stored.
  float value() const;
  void setValue(float v);
  // The value's place in the range, 0 to 1.
  float normalizedValue() const;

 private:
  float constrain(float v) const;
  float value_ = 0;
};

}  // namespace engine
