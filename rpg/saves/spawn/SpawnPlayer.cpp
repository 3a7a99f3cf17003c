/*
 * Supplies the shared spawner with the role-playing types: Status for stats, ARPGcamera for the
 * orbit camera, and the camera named by AttackTrigger as the player's own.
 */
#include "rpg/saves/spawn/SpawnPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/saves/spawn/PlayerFollowers.h"

using namespace engine;

namespace rpg {

common::StatBlock* SpawnPlayer::statsOf(GameObject& p) const { return p.getComponent<Status>(); }

GameObject* SpawnPlayer::ownCameraOf(GameObject& p) const {
  const auto* attack = p.getComponent<AttackTrigger>();
  // Null covers both a player without AttackTrigger and one whose camera reference is empty.
  return attack ? attack->Maincam.get() : nullptr;
}

common::OrbitCamera* SpawnPlayer::orbitCameraOf(GameObject& camera) const { return camera.getComponent<ARPGcamera>(); }

void SpawnPlayer::arrivedWithoutCamera(GameObject& p) { pointCameraAt(world(), p); }

}  // namespace rpg
