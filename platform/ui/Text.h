/*
 * Stores what a canvas text says and how it looks, for others to read.
 */
#pragma once
// A canvas text.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Text : public Component {
 public:
  static constexpr const char* kTypeName = "Text";

  std::string text;
  int fontSize = 14;
  // Opaque black unless a scene sets it.
  Color color{0, 0, 0, 1};

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
