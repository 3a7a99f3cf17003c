#pragma once
// Four lines of text, filled in the scene editor: a page of a conversation and the
// description of a selectable character, in both games.
#include <array>
#include <string>

#include "platform/core/Fields.h"

namespace common {

struct TextDialogue {
  std::string textLine1, textLine2, textLine3, textLine4;

  std::array<std::string, 4> lines() const { return {textLine1, textLine2, textLine3, textLine4}; }

  void Fields(engine::FieldVisitor& v) {
    v.field("textLine1", textLine1);
    v.field("textLine2", textLine2);
    v.field("textLine3", textLine3);
    v.field("textLine4", textLine4);
  }
};

}  // namespace common
