#include "common/world/TeleporterCore.h"

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scenes/SceneManager.h"

using namespace engine;

namespace common {

void TeleporterCore::Fields(FieldVisitor& v) {
  v.field("teleportToMap", teleportToMap);
  v.field("spawnPointName", spawnPointName);
}

void TeleporterCore::OnTriggerEnter(Collider& other) {
  GameObject& entered = other.gameObject();
  if (entered.tag() != tags::kPlayer) return;
  if (StatBlock* stats = entered.getComponent<StatBlock>())
    stats->spawnPointName = spawnPointName;
  else
    world().console().log(entered.name() + " has no stat block: it arrives at no spawn point");
  ChangeMap();
}

void TeleporterCore::ChangeMap() { world().system<SceneManager>().loadScene(teleportToMap); }

}  // namespace common
