#include "story/levels/menus/loadinBarMainMenu.h"

#include <algorithm>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void loadinBarMainMenu::Fields(FieldVisitor& v) {
  v.field("mainmenuCanvas", mainmenuCanvas);
  v.field("loadingCanvas", loadingCanvas);
  v.field("loadingSlider", loadingSlider);
  v.field("loading_delay", loading_delay);
}

void loadinBarMainMenu::setShown(const Ref<Canvas>& canvas, bool shown) {
  if (Canvas* c = canvas.get()) c->setEnabled(shown);
}

void loadinBarMainMenu::showMenu() {
  setShown(loadingCanvas, false);
  setShown(mainmenuCanvas, true);
}

void loadinBarMainMenu::Start() {
  // Update takes the frame count modulo this value, so 0 would divide by zero.
  if (loading_delay < 1) {
    world().console().log("loadinBarMainMenu: loading_delay " + std::to_string(loading_delay) +
                          " is below 1; 1 is used");
    loading_delay = 1;
  }
  if (isShow) {
    showMenu();
    return;
  }
  setShown(loadingCanvas, true);
  setShown(mainmenuCanvas, false);
  isStartLoading = true;
  isShow = true;
}

void loadinBarMainMenu::Update() {
  // With a delay of 3 the bar moves on frames 3, 6, 9 and so on, so going from 0 to 100 takes
  // about 300 frames.
  if (!isStartLoading || world().time().frameCount() % loading_delay != 0) return;
  Slider* bar = loadingSlider.get();
  // A bar that cannot reach 100 ends at its own top rather than never.
  if (!bar || bar->value() >= std::min(kFull, bar->maxValue)) {
    isStartLoading = false;
    showMenu();
    return;
  }
  bar->setValue(bar->value() + 1);
}

}  // namespace story
