#include "story/levels/progress/CLManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/packages/AppServices.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace story {

CLManager::CLManager() : levelKey(keys::kQuest.name) {}

void CLManager::Fields(FieldVisitor& v) {
  v.field("level", level);
  v.field("levelKey", levelKey);
  v.field("levelIcons", levelIcons);
  v.field("container", container);
  v.field("lockImage", lockImage);
  v.field("soundTouch", soundTouch);
}

int CLManager::unlockedUpTo() const {
  const int saved = keys::kSavedQuest.get(world().prefs());
  if (saved >= 0) return saved;
  world().console().log("SavedQuest " + std::to_string(saved) + " is below 0; only level 0 is open");
  return 0;
}

void CLManager::Start() {
  level = world().prefs().getInt(levelKey);
  if (!container) return;
  const int saved = unlockedUpTo();
  const int buttons = container->transform().childCount();
  for (int i = 0; i < buttons; ++i) {
    auto* image = container->transform().child(i)->gameObject().getComponent<Image>();
    if (!image) continue;
    // With saved = 2 and four buttons, 0 to 2 take their entry in levelIcons and 3 takes
    // lockImage. An open button past the end of levelIcons keeps the sprite it already has.
    if (saved >= i && static_cast<std::size_t>(i) < levelIcons.size())
      image->sprite = levelIcons[static_cast<std::size_t>(i)];
    if (saved < i) image->sprite = lockImage;
  }
}

void CLManager::Update() {
  if (AppServices::of(world()).platform() != Platform::Android || !world().input().getKey("escape")) return;
  auto& scenes = world().system<SceneManager>();
  const int previous = scenes.activeSceneBuildIndex() - 1;
  if (previous >= 0) {
    scenes.loadScene(previous);
  } else if (world().input().getKeyDown("escape")) {
    // getKey holds for as long as the key is down, getKeyDown only in the frame of the press, so
    // holding the key logs one line.
    world().console().log("No scene before \"" + scenes.activeSceneName() + "\" in build order to go back to");
  }
}

void CLManager::playTouch(float volume) {
  if (auto* source = getComponent<AudioSource>()) source->playOneShot(soundTouch, volume);
}

void CLManager::setLevel(int selectedLevel) {
  if (selectedLevel < 0) {
    world().console().log("Level " + std::to_string(selectedLevel) + " does not exist (skipped)");
    return;
  }
  playTouch(1);
  if (unlockedUpTo() < selectedLevel) {
    world().console().log(kLevelLocked);
    return;
  }
  // The key is stored before the message goes out because LevelSelectLog::LevelChosen reads it
  // back from the prefs.
  world().prefs().setInt(levelKey, selectedLevel);
  gameObject().sendMessage(kLevelChosen, selectedLevel);
  world().system<SceneManager>().loadScene(kLoaderScene);
}

void CLManager::ButtonClickSound() {
  playTouch(kClickVolume);
  world().console().log(kSoundPlayed);
}

}  // namespace story
