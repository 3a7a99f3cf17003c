#pragma once
// Every preference key of the story game, with its type and the value it reads as when it
// was never written. Key names are spelled here and nowhere else: code reads and writes a
// key through its entry (keys::kQuest.get(prefs)); scene fields that name a key
// (`levelKey`) take the entry's name as their value at creation.
//
//   "Quest"        int     the quest to play, 0 to 11; 12 once the last quest is passed
//   "SavedQuest"   int     the highest quest unlocked; only grows, set back to 0 by a reset
//   "TotalScore"   int     the earned score (+500 a passed or skipped quest; prices taken off)
//   "Tutorial"     int     1: the tutorial panel comes before the next quest
//   "FreeMode"     int     1: every level start plays quest 10 (nothing writes it)
//   "FreeModeLock" -       never written or read; the main menu's reset deletes it
//   "Scene"        text    the scene asked of the loader (the loader loads "MainScene")
//   "level"        int     the simple level manager's level (nothing writes it)
//   "petno"        int     the pet bought in quest 0 (0 to 2; nothing reads it)
//   "car1", "car2" int     1: selectable character 1 (2) is unlocked; character 0 is free
//   "car3"         int     reset to 0, read at the character selection, no effect in play
//
// The story player's death writes "PreviousSave" and the "Temp" group with the role-playing
// game's names; those live with the shared key rule (common/saves/SaveKeys.h).
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/PrefStore.h"

namespace story::keys {

struct IntKey {
  std::string_view name;
  int fallback;

  int get(const engine::PrefStore& prefs) const { return prefs.getInt(name, fallback); }
  void set(engine::PrefStore& prefs, int value) const { prefs.setInt(name, value); }
};

struct TextKey {
  std::string_view name;
  std::string_view fallback;

  std::string get(const engine::PrefStore& prefs) const { return prefs.getString(name, fallback); }
  void set(engine::PrefStore& prefs, std::string value) const { prefs.setString(name, std::move(value)); }
};

// A key that is only ever deleted.
struct DeletedKey {
  std::string_view name;

  void remove(engine::PrefStore& prefs) const { prefs.deleteKey(name); }
};

inline constexpr IntKey kQuest{"Quest", 0};
inline constexpr IntKey kSavedQuest{"SavedQuest", 0};
inline constexpr IntKey kTotalScore{"TotalScore", 0};
inline constexpr IntKey kTutorial{"Tutorial", 0};
inline constexpr IntKey kFreeMode{"FreeMode", 0};
inline constexpr DeletedKey kFreeModeLock{"FreeModeLock"};
inline constexpr TextKey kScene{"Scene", ""};
inline constexpr IntKey kLevel{"level", 0};
inline constexpr IntKey kPetNo{"petno", 0};
inline constexpr IntKey kCar1{"car1", 0};
inline constexpr IntKey kCar2{"car2", 0};
inline constexpr IntKey kCar3{"car3", 0};

}  // namespace story::keys
