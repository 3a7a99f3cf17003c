#pragma once
// A banner: `delay` seconds of game time after it starts, `text` shows in the middle of the
// screen for `duration` seconds.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"

namespace rpg {

class StageClear : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StageClear";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnGUI() override;

  float delay = 2;
  float duration = 8;
  bool show = false;
  std::string text = "Text Here";
  engine::GuiStyle textStyle;

 private:
  engine::Routine ShowBanner();
};

}  // namespace rpg
