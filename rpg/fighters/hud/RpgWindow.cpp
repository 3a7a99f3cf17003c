#include "rpg/fighters/hud/RpgWindow.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace rpg {

bool openRpgWindow(World& world) {
  if (world.time().timeScale() == 0) return false;
  world.time().setTimeScale(0);
  world.input().setCursorLock(CursorLock::None);
  return true;
}

void closeRpgWindow(World& world) {
  world.time().setTimeScale(1);
  world.input().setCursorLock(CursorLock::Locked);
}

Rect keptOnScreen(World& world, Rect rect, Rect home) {
  const auto& screen = world.system<Screen>();
  const auto w = static_cast<float>(screen.width());
  const auto h = static_cast<float>(screen.height());
  // On a screen 800 wide, x = 770 sends the window home and 769 leaves it.
  if (rect.x >= w - 30 || rect.y >= h - 30 || rect.x <= -70 || rect.y <= -70) return home;
  return rect;
}

}  // namespace rpg
