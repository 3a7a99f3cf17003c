#pragma once
// Where the lines of a text go in its rectangle: split at '\n', each line broken between
// words where it is wider than the rectangle, the block placed by the alignment. A word
// wider than the rectangle keeps its own line (and is clipped where it is drawn).
// Rectangles are in screen pixels from the top left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FontFace.h"
#include "platform/ui/GuiStyle.h"

namespace engine {

struct TextLine {
  std::string text;
  float x = 0, top = 0, width = 0;  // the pen's start, the line's top, its advance width
};

struct TextLayout {
  std::vector<TextLine> lines;
  float fontSize = 0;
  float ascent = 0, lineHeight = 0;
  // Around the lines' advance boxes; empty for an empty text.
  Rect bounds;
  // Every line lies inside the rectangle it was laid out in.
  bool fits = true;
};

TextLayout layoutText(const FontFace& face, Rect rect, std::string_view text, float fontSize, TextAnchor alignment);

}  // namespace engine
