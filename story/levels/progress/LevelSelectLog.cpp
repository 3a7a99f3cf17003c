#include "story/levels/progress/LevelSelectLog.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "story/levels/progress/CLManager.h"

using namespace engine;

namespace story {

namespace {
// hasKey tells a key that was never stored, "unset", from one that holds 0.
std::string keyLine(const CLManager& screen, const PrefStore& prefs) {
  const std::string& key = screen.levelKey;
  return key + " = " + (prefs.hasKey(key) ? std::to_string(prefs.getInt(key)) : "unset");
}
}  // namespace

void LevelSelectLog::logButtons() {
  auto* screen = getComponent<CLManager>();
  if (!screen) return;
  std::string open, locked;
  if (screen->container) {
    const Transform& buttons = screen->container->transform();
    for (int i = 0; i < buttons.childCount(); ++i) {
      const auto* image = buttons.child(i)->gameObject().getComponent<Image>();
      // Sorting goes by the sprite on show, not by the unlock mark, so a button with any picture
      // other than lockImage counts as open.
      if (!image) continue;
      (image->sprite == screen->lockImage ? locked : open) += " " + std::to_string(i);
    }
  }
  Console& console = world().console();
  console.log("[levels] open:" + (open.empty() ? std::string(" none") : open));
  console.log("[levels] locked:" + (locked.empty() ? std::string(" none") : locked));
  console.log("[levels] " + keyLine(*screen, world().prefs()));
}

void LevelSelectLog::LateUpdate() {
  // Late calls come after the frame's start steps: the screen has set its pictures.
  if (logged_) return;
  logged_ = true;
  logButtons();
}

void LevelSelectLog::LevelChosen(int level) {
  auto* screen = getComponent<CLManager>();
  if (!screen) return;
  world().console().log("[levels] level " + std::to_string(level) + " chosen: " + keyLine(*screen, world().prefs()));
}

}  // namespace story
