#pragma once
// The rule every role-playing window follows (status, skills, bag, crafting, shop, quest
// log, saves): a window opens only while the game runs, and pauses it while open; closing
// resumes the game and locks the cursor again. One open window thus keeps the others shut.
// A window dragged off the screen goes back to its first place when it opens again.
#include "platform/core/Math.h"

namespace engine {
class World;
}

namespace rpg {

// Pauses the game and frees the cursor; false, changing nothing, when the game is already
// paused (another window is open).
bool openRpgWindow(engine::World& world);
// Resumes the game and locks the cursor.
void closeRpgWindow(engine::World& world);
// `home` when `rect` lies within 30 pixels of the right or bottom edge or 70 beyond the
// left or top one; otherwise `rect`.
engine::Rect keptOnScreen(engine::World& world, engine::Rect rect, engine::Rect home);

}  // namespace rpg
