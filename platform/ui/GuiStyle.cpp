#include "platform/ui/GuiStyle.h"

namespace engine {

void GuiStyle::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("font", font);
  v.field("fontSize", fontSize);
  // The enum's count goes along with it and is kept by hand in the header, so it must grow with
  // the enumerators.
  v.field("fontStyle", fontStyle, kFontStyleCount);
  v.field("alignment", alignment, kTextAnchorCount);
  v.field("wordWrap", wordWrap);
  v.field("textColor", textColor);
  v.field("background", background);
}

void GuiSkin::Fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("font", font);
  v.field("box", box);
  v.field("button", button);
  v.field("label", label);
  v.field("textField", textField);
  v.field("window", window);
}

const GuiSkin& GuiSkin::defaults() {
  static const GuiSkin skin = [] {
    GuiSkin s;
    s.name = "Default";
    auto style = [](const char* styleName, TextAnchor alignment, bool wrap) {
      GuiStyle st;
      st.name = styleName;
      st.alignment = alignment;
      st.wordWrap = wrap;
      return st;
    };
    s.box = style("box", TextAnchor::UpperCenter, false);
    s.button = style("button", TextAnchor::MiddleCenter, false);
    s.label = style("label", TextAnchor::UpperLeft, true);
    s.textField = style("textfield", TextAnchor::UpperLeft, false);
    s.window = style("window", TextAnchor::UpperCenter, false);
    return s;
  }();
  return skin;
}

}  // namespace engine
