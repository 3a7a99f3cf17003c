#include "rpg/saves/spawn/Teleporter.h"

#include "common/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace rpg {

void Teleporter::Describe(TypeBuilder<Teleporter>& t) { t.op("ChangeMap", &Teleporter::ChangeMap); }

void Teleporter::Fields(FieldVisitor& v) {
  v.field("teleportToMap", teleportToMap);
  v.field("spawnPointName", spawnPointName);
}

void Teleporter::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (!o.compareTag(common::tags::kPlayer)) return;
  if (auto* status = o.getComponent<Status>()) status->spawnPointName = spawnPointName;
  ChangeMap();
}

void Teleporter::ChangeMap() { world().system<SceneManager>().loadScene(teleportToMap); }

}  // namespace rpg
