#include "rpg/fighters/hud/ShowTip.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace rpg {

void ShowTip::Fields(FieldVisitor& v) {
  v.field("tip", tip);
  v.field("show", show);
}

void ShowTip::Update() {
  if (world().input().getKeyDown("h")) show = !show;
}

void ShowTip::OnGUI() {
  if (!show) return;
  // Read on each pass, so the picture follows a resize: at width 1024 it starts at 724.
  const auto width = static_cast<float>(world().system<Screen>().width());
  world().system<Gui>().drawTexture({width - 300, 235, 300, 255}, tip);
}

}  // namespace rpg
