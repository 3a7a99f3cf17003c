#pragma once
// The rectangle of a canvas element: its centre sits `anchoredPosition` pixels from the
// centre of the nearest rectangle above it (a canvas, or no rectangle at all, stands for the
// whole screen), and it is `size` pixels large. Screen rectangles are in pixels from the
// bottom left, like the input's pointer. Scale and rotation play no part.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";

  Vec2 anchoredPosition{0, 0};
  Vec2 size{100, 100};

  void Fields(FieldVisitor& v) override;
  Rect screenRect() const;
};

}  // namespace engine
