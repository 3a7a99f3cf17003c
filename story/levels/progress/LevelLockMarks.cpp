#include "story/levels/progress/LevelLockMarks.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "story/levels/progress/CLManager.h"

using namespace engine;

namespace story {

void LevelLockMarks::LateUpdate() {
  // Late calls come after the frame's start steps: the screen has set its pictures. Once
  // is enough, so no later frame calls it.
  setEnabled(false);
  const auto* screen = getComponent<CLManager>();
  if (!screen || !screen->container) return;
  const Transform& buttons = screen->container->transform();
  for (int i = 0; i < buttons.childCount(); ++i) {
    GameObject& button = buttons.child(i)->gameObject();
    const auto* image = button.getComponent<Image>();
    if (Transform* mark = button.transform().find(kMarkName))
      mark->gameObject().setActive(image && image->sprite == screen->lockImage);
  }
}

}  // namespace story
