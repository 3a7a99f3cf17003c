#include "rpg/saves/spawn/SpawnPlayer.h"

#include "common/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/saves/spawn/PlayerFollowers.h"

using namespace engine;

namespace rpg {

void SpawnPlayer::Describe(TypeBuilder<SpawnPlayer>& t) { t.order(kStartOrder); }

void SpawnPlayer::Fields(FieldVisitor& v) {
  v.field("player", player);
  v.field("mainCam", mainCam);
}

void SpawnPlayer::Start() {
  if (GameObject* arrived = world().findWithTag(common::tags::kPlayer)) {
    PlaceArrived(*arrived);
    return;
  }
  if (!player) {
    world().console().log("SpawnPlayer: no player template; the scene has no player");
    return;
  }
  GameObject* made = world().instantiate(*player, transform().position(), transform().rotation());
  if (!made) return;
  mainCam = Ref<GameObject>(world().findWithTag(common::tags::kMainCamera));
  pointCameraAt(world(), *made);
  world().input().setCursorLock(CursorLock::Locked);
}

void SpawnPlayer::PlaceArrived(GameObject& arrived) {
  const auto* status = arrived.getComponent<Status>();
  if (GameObject* point = status ? world().find(status->spawnPointName) : nullptr)
    arrived.transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
  const auto* attack = arrived.getComponent<AttackTrigger>();
  GameObject* own = attack ? attack->Maincam.get() : nullptr;
  if (!own) {
    // The player brought no camera: the scene's follows it.
    pointCameraAt(world(), arrived);
    return;
  }
  for (GameObject* cam : world().findGameObjectsWithTag(common::tags::kMainCamera))
    if (cam != own) world().destroy(*cam);
}

}  // namespace rpg
