#pragma once
// The level-select screen ("CrazyLevelScene"). When it starts, each child of `container`
// (the level buttons, levels 0, 1, 2 ... in child order) shows its open picture up to the
// unlock mark "SavedQuest" and the lock picture past it. A button's setLevel stores an open
// level under `levelKey` and starts the loader; a locked one only clicks and says so. On
// Android the held back key (Escape) goes back one scene in build order (the character
// selection).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class CLManager : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CLManager";
  static constexpr const char* kLoaderScene = "Loading";
  static constexpr const char* kLevelLocked = "Level locked";
  static constexpr const char* kSoundPlayed = "Sound played";
  static constexpr float kClickVolume = 0.55f;
  // Sent to this object, with the level, once a chosen level is stored; nothing in play
  // needs it (the scene's console log listens).
  static constexpr const char* kLevelChosen = "LevelChosen";
  static void Describe(engine::TypeBuilder<CLManager>& t) {
    t.op("setLevel", &CLManager::setLevel).op("ButtonClickSound", &CLManager::ButtonClickSound);
  }
  CLManager();
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void setLevel(int selectedLevel);
  void ButtonClickSound();

  // The unlock mark as the screen uses it: a negative stored value (bad data) reads as 0,
  // with a console line, so level 0 stays open.
  int unlockedUpTo() const;

  int level = 0;  // the value of `levelKey` when the screen started; nothing else reads it
  std::string levelKey;
  std::vector<std::string> levelIcons;  // open picture of each level button, by index
  engine::Ref<engine::GameObject> container;
  std::string lockImage;
  std::string soundTouch;

 private:
  void playTouch(float volume);
};

}  // namespace story
