#include "rpg/saves/spawn/SpawnPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/saves/spawn/PlayerFollowers.h"

using namespace engine;

namespace rpg {

void SpawnPlayer::arrivedWithoutCamera(GameObject& p) { pointCameraAt(world(), p); }

}  // namespace rpg
