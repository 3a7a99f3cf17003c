#include "rpg/fighters/skills/SpawnPet.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "rpg/fighters/ai/AIfriend.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace rpg {

void SpawnPet::Fields(FieldVisitor& v) {
  v.field("petPrefab", petPrefab);
  v.field("additionY", additionY);
}

void SpawnPet::Start() {
  const auto* carrier = getComponent<BulletStatus>();
  GameObject* caster = carrier ? carrier->shooter.get() : nullptr;
  auto* attack = caster ? caster->getComponent<AttackTrigger>() : nullptr;
  if (!attack) {
    world().console().log(kNoCaster);
  } else if (GameObject* prefab = petPrefab.get(); !prefab) {
    world().console().log(kNoPet);
  } else {
    if (GameObject* old = attack->pet.get()) {
      if (auto* status = old->getComponent<Status>())
        status->Death();
      else
        world().destroy(*old);
    }
    // The pet appears at the carrier's position but faces the way the caster does.
    GameObject* pet = world().instantiate(*prefab, transform().position() + Vec3{0, additionY, 0},
                                          caster->transform().rotation());
    if (pet) {
      if (auto* friendAi = pet->getComponent<AIfriend>()) friendAi->master = Ref<GameObject>(*caster);
      attack->pet = Ref<GameObject>(pet);
    }
  }
  // Reached on every path, since the failures above only log.
  world().destroy(gameObject());
}

}  // namespace rpg
