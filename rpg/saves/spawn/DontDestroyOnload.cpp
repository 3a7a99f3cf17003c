#include "rpg/saves/spawn/DontDestroyOnload.h"

#include "platform/core/World.h"

namespace rpg {

void DontDestroyOnload::Awake() { world().dontDestroyOnLoad(gameObject()); }

}  // namespace rpg
