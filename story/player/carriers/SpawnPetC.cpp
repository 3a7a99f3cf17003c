#include "story/player/carriers/SpawnPetC.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/carriers/PetSeams.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace story {

void SpawnPetC::Fields(FieldVisitor& v) {
  v.field("petPrefab", petPrefab);
  v.field("additionY", additionY);
}

void SpawnPetC::Start() {
  Summon();
  world().destroy(gameObject());
}

void SpawnPetC::Summon() {
  Console& console = world().console();
  const auto* carrier = getComponent<BulletStatusC>();
  GameObject* caster = carrier ? carrier->shooter.get() : nullptr;
  PetKeeper* keeper = caster ? findPart<PetKeeper>(*caster) : nullptr;
  if (!keeper) {
    console.log(gameObject().name() + ": SpawnPetC needs a carrier whose shooter keeps pets; nothing is summoned");
    return;
  }
  GameObject* prefab = petPrefab.get();
  if (!prefab) {
    console.log(gameObject().name() + ": SpawnPetC has no pet template; nothing is summoned");
    return;
  }
  // Must come before keepPet below, which gives the keeper the new pet in place of this one.
  if (GameObject* old = keeper->keptPet())
    if (auto* oldStats = old->getComponent<StatusC>()) oldStats->Death();
  Vec3 at = transform().position();
  // With the default 0.3, a carrier at height 2 puts the pet at 2.3.
  at.y += additionY;
  GameObject* pet = world().instantiate(*prefab, at, caster->transform().rotation());
  if (!pet) return;
  if (PetFollower* follower = findPart<PetFollower>(*pet)) follower->followMaster(caster->transform());
  else console.log(pet->name() + ": the pet has no controller to follow its master");
  // Done even when the pet has no follower part, so the next summon can still find it.
  keeper->keepPet(*pet);
}

}  // namespace story
