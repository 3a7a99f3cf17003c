#pragma once
// Text styles and skins of the immediate-mode GUI: plain records that scene files declare on
// the components that use them.
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/ui/Texture.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
inline constexpr int kTextAnchorCount = 9;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
inline constexpr int kFontStyleCount = 4;

struct GuiStyle {
  std::string name;
  std::string font;  // empty: the skin's font
  int fontSize = 0;  // 0: the font's own size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Color textColor{1, 1, 1, 1};
  Texture background;

  void Fields(FieldVisitor& v);
};

// The styles each kind of control uses when a call names none.
struct GuiSkin {
  std::string name;
  std::string font;
  GuiStyle box, button, label, textField, window;

  // The engine's own skin, used when no skin is set.
  static const GuiSkin& defaults();
  void Fields(FieldVisitor& v);
};

}  // namespace engine
