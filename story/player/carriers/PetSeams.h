#pragma once
// The two ends of a summon that SpawnPetC joins: the caster's attack controller keeps the
// caster's one pet, and the pet's ally controller follows its master. The components that
// play these parts implement them; SpawnPetC finds them on the objects by these types.
#include "platform/core/GameObject.h"

namespace story {

class PetKeeper {
 public:
  virtual ~PetKeeper() = default;
  // Null when the caster has no pet (or it is gone).
  virtual engine::GameObject* keptPet() const = 0;
  virtual void keepPet(engine::GameObject& pet) = 0;
};

class PetFollower {
 public:
  virtual ~PetFollower() = default;
  virtual void followMaster(engine::Transform& master) = 0;
};

// The first component of `object` that plays the part; null when none does.
template <class Part>
Part* findPart(const engine::GameObject& object) {
  for (const auto& component : object.components())
    if (auto* part = dynamic_cast<Part*>(component.get()); part && !component->destroying()) return part;
  return nullptr;
}

}  // namespace story
