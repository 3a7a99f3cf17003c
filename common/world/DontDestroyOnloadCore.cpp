#include "common/world/DontDestroyOnloadCore.h"

#include "platform/core/World.h"

namespace common {

void DontDestroyOnloadCore::Awake() { world().dontDestroyOnLoad(gameObject()); }

}  // namespace common
