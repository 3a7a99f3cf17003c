#include "rpg/saves/spawn/PlayerFollowers.h"

#include "common/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/camera/MinimapCamera.h"
#include "rpg/fighters/camera/MinimapOnOff.h"

using namespace engine;

namespace rpg {

void pointMinimapAt(World& world, GameObject& player) {
  GameObject* minimap = world.findWithTag("Minimap");
  const MinimapOnOff* toggle = minimap ? minimap->getComponent<MinimapOnOff>() : nullptr;
  // The tagged object only carries the toggle; the camera to retarget is the one the toggle refers
  // to.
  GameObject* cam = toggle ? toggle->minimapCam.get() : nullptr;
  if (auto* follower = cam ? cam->getComponent<MinimapCamera>() : nullptr) follower->target = player;
}

void pointCameraAt(World& world, GameObject& player) {
  GameObject* cam = world.findWithTag(common::tags::kMainCamera);
  if (auto* chase = cam ? cam->getComponent<ARPGcamera>() : nullptr) chase->target = player;
}

void pointEnemiesAt(World& world, GameObject& player) {
  for (AIset* enemy : world.findObjectsOfType<AIset>()) enemy->followTarget = player;
}

}  // namespace rpg
