#include "rpg/fighters/hud/DamagePopup.h"

#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace rpg {

// Draws the text at its projected world point, raised by `glide`; without a main camera it draws
// nothing.
void DamagePopup::OnGUI() {
  Camera* camera = Camera::main(world());
  if (!camera) return;
  const Vec3 s = camera->worldToScreenPoint(transform().position());
  const auto height = static_cast<float>(world().system<Screen>().height());
  const float x = s.x - 6;
  // The projection counts y from the bottom, the label from the top: height 600, s.y 400 and glide
  // 20 give 180.
  const float y = height - s.y - static_cast<float>(glide);
  targetScreenPosition = {x, y, s.z};
  if (s.z <= 0) return;  // behind the camera
  world().system<Gui>().label({x, y, 200, 50}, damage, &fontStyle);
}

}  // namespace rpg
