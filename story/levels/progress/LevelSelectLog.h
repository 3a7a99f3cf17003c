#pragma once
// Writes the level-select screen to the console: which level buttons show their open
// picture and which the lock, once the screen has set them, the level key as the screen
// found it, and the key again each time the screen stores a chosen level (CLManager
// announces that with the message "LevelChosen"). A headless run is read from the console,
// so the level-select scene carries one of these beside its CLManager; the screen itself
// never needs it. It only reads.
#include "platform/core/Component.h"

namespace story {

class LevelSelectLog : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LevelSelectLog";
  static void Describe(engine::TypeBuilder<LevelSelectLog>& t) { t.op("LevelChosen", &LevelSelectLog::LevelChosen); }
  void LateUpdate() override;
  void LevelChosen(int level);

 private:
  void logButtons();
  bool logged_ = false;
};

}  // namespace story
