#pragma once
// The story progress keys the front end writes. They stand in for the story key table
// until the menus include it; the names are the table's own.
namespace story::menukeys {

inline constexpr const char* kSavedQuest = "SavedQuest";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kFreeModeLock = "FreeModeLock";
inline constexpr const char* kTotalScore = "TotalScore";
inline constexpr const char* kCars[] = {"car1", "car2", "car3"};

}  // namespace story::menukeys
