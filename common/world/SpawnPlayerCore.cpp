#include "common/world/SpawnPlayerCore.h"

#include "common/Tags.h"
#include "common/camera/OrbitCamera.h"
#include "common/combat/AttackCore.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void SpawnPlayerCore::Fields(FieldVisitor& v) {
  v.field("player", player);
  v.field("mainCam", mainCam);
}

void SpawnPlayerCore::Start() {
  if (GameObject* arrived = world().findWithTag(tags::kPlayer))
    PlaceArrivedPlayer(*arrived);
  else
    MakePlayer();
}

void SpawnPlayerCore::PlaceArrivedPlayer(GameObject& p) {
  Console& console = world().console();
  if (const StatBlock* stats = p.getComponent<StatBlock>()) {
    const std::string& name = stats->spawnPointName;
    GameObject* point = name.empty() ? nullptr : world().find(name);
    if (point) {
      p.transform().setPosition(point->transform().position());
      p.transform().setRotation(point->transform().rotation());
    } else {
      console.log("No spawn point \"" + name + "\": " + p.name() + " stays where it arrived");
    }
  } else {
    console.log(p.name() + " has no stat block: it stays where it arrived");
  }

  const auto* attack = p.getComponent<AttackCore>();
  GameObject* own = attack ? attack->Maincam.get() : nullptr;
  if (!own) {
    arrivedWithoutCamera(p);
    return;
  }
  for (GameObject* camera : world().findGameObjectsWithTag(tags::kMainCamera))
    if (camera != own) world().destroy(*camera);
}

void SpawnPlayerCore::arrivedWithoutCamera(GameObject& p) {
  world().console().log(p.name() + " has no camera of its own: the scene's cameras stay");
}

void SpawnPlayerCore::MakePlayer() {
  Console& console = world().console();
  if (!player) {
    console.log(gameObject().name() + " has no player template: no player is made");
    return;
  }
  GameObject* made = world().instantiate(*player, transform().position(), transform().rotation());
  if (!made) return;  // refused, with its own console line

  GameObject* camera = world().findWithTag(tags::kMainCamera);
  mainCam = camera ? Ref<GameObject>(*camera) : Ref<GameObject>();
  if (!camera) {
    console.log("No MainCamera: no camera follows " + made->name());
  } else if (OrbitCamera* orbit = camera->getComponent<OrbitCamera>()) {
    orbit->target = Ref<GameObject>(*made);
  }
  world().input().setCursorLock(CursorLock::Locked);
  playerMade(*made);
}

}  // namespace common
