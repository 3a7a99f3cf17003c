#include "platform/ui/Text.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
  v.field("text", text);
  v.field("fontSize", fontSize);
  v.field("color", color);
  v.field("alignment", alignment, kTextAnchorCount);
}

}  // namespace engine
