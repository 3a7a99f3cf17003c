#pragma once
// A picture as game code and scene files name it. Nothing is rendered: the GUI records the
// name, and a renderer (or a test) reads it from the draw list.
#include <string>

#include "platform/core/Fields.h"

namespace engine {

struct Texture {
  std::string name;  // empty: no picture
  int width = 0, height = 0;

  bool empty() const { return name.empty(); }
  bool operator==(const Texture&) const = default;
  void Fields(FieldVisitor& v) {
    v.field("name", name);
    v.field("width", width);
    v.field("height", height);
  }
};

}  // namespace engine
