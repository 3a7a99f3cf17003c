/*
 * Locks the cursor once, when the component starts.
 */
#include "rpg/fighters/movement/LockMouse.h"

#include "platform/core/World.h"

namespace rpg {

void LockMouse::Start() { world().input().setCursorLock(engine::CursorLock::Locked); }

}  // namespace rpg
