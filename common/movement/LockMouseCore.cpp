#include "common/movement/LockMouseCore.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace common {

void LockMouseCore::Start() { world().input().setCursorLock(engine::CursorLock::Locked); }

}  // namespace common
