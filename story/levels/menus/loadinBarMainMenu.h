#pragma once
// The main menu's loading bar, shown on the first visit of a run only: the loading canvas
// covers the menu while the bar fills by one every `loading_delay` frames (on frames whose
// count that divides) up to 100, then the menu shows. The menu starts behind it at the same
// time. A bar whose top is below 100 ends at its top. Later visits of the run show the menu at once. A `loading_delay` below 1 counts as 1.
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"

namespace story {

class loadinBarMainMenu : public engine::Component {
 public:
  static constexpr const char* kTypeName = "loadinBarMainMenu";
  static constexpr float kFull = 100;
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // The bar has been shown in this run of the game.
  static inline bool isShow = false;

  engine::Ref<engine::Canvas> mainmenuCanvas;
  engine::Ref<engine::Canvas> loadingCanvas;
  engine::Ref<engine::Slider> loadingSlider;
  int loading_delay = 1;

  bool isStartLoading = false;

 private:
  static void setShown(const engine::Ref<engine::Canvas>& canvas, bool shown);
  void showMenu();
};

}  // namespace story
