#pragma once
// A canvas text: drawn in its own size, colour and alignment inside its rectangle, broken
// between words where a line does not fit, and clipped to the rectangle.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/GuiStyle.h"

namespace engine {

class Text : public Component {
 public:
  static constexpr const char* kTypeName = "Text";

  std::string text;
  int fontSize = 14;
  Color color{0, 0, 0, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
