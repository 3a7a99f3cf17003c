#pragma once
// Raises the unlock mark "SavedQuest" after a passed quest. It sits on the level driver's
// object and has no fields.
#include <string_view>

#include "platform/core/Component.h"

namespace story {

class CLProgress : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CLProgress";
  static void Describe(engine::TypeBuilder<CLProgress>& t) { t.op("ResetData", &CLProgress::ResetData); }

  // key = currentLevel + 1; "SavedQuest" rises to that value when it is lower, with the
  // console line "Proceed to level : " and the new value.
  void updateLevel(std::string_view key, int currentLevel);
  // The same without the console line; returns the key's new value.
  int getUpdatedLevel(std::string_view key, int currentLevel);
  // "SavedQuest" = 0.
  void ResetData();

 private:
  int raise(std::string_view key, int currentLevel, bool& raised);
};

}  // namespace story
