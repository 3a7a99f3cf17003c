#include "story/levels/menus/loadingscene.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace story {

void loadingscene::Fields(FieldVisitor& v) {
  v.field("loadobj", loadobj);
  v.field("levelName", levelName);
  v.field("progressSlider", progressSlider);
  v.field("loadingSecondImage", loadingSecondImage);
  v.field("panel", panel);
}

void loadingscene::Start() { startRoutine(load()); }

void loadingscene::showProgress(float progress) {
  Slider* bar = progressSlider.get();
  if (!bar) return;
  bar->setValue(std::clamp(progress / kLoadedProgress, 0.0f, 1.0f));
  // With a bar running from 0 to 1, the picture changes at a raw progress of 0.36, since 0.36 /
  // 0.9 = 0.4.
  if (bar->value() < kSecondImageFrom) return;
  if (Image* background = panel ? panel->getComponent<Image>() : nullptr) background->sprite = loadingSecondImage;
}

Routine loadingscene::load() {
  // Replaces whatever levelName the scene's fields supplied, so a value set there has no effect.
  levelName = kLevelScene;
  std::shared_ptr<AsyncLoad> loading = world().system<SceneManager>().loadSceneAsyncAdditive(levelName);
  while (!loading->isDone()) {
    // The scene manager has said why; the screen stays up.
    if (loading->failed()) co_return;
    showProgress(loading->progress());
    co_await NextFrame{};
  }
  world().console().log("Loading complete");
  if (GameObject* screen = loadobj.get()) screen->setActive(false);
}

}  // namespace story
