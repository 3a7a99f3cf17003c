#pragma once
// Shows each locked level button's mark: once the level-select screen (the CLManager on the
// same object) has set its pictures, every button of its container whose picture is the
// lock shows its child named kMarkName (a "Locked" text), and every other button hides it.
// The screen itself never needs it: it only makes the lock readable beside the picture.
#include "platform/core/Component.h"

namespace story {

class LevelLockMarks : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LevelLockMarks";
  static constexpr const char* kMarkName = "Lock";
  void LateUpdate() override;
};

}  // namespace story
