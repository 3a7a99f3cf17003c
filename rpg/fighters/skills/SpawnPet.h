#pragma once
// Turns a skill's carrier into the summoning of a pet that follows its caster. Only one pet
// at a time: the caster's old pet dies (leaving its death body) before the new one comes.
// The carrier goes at once; without a caster with an attack controller it only goes, with a
// console line.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class SpawnPet : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SpawnPet";
  static constexpr const char* kNoCaster = "SpawnPet: the carrier has no caster with an AttackTrigger";
  static constexpr const char* kNoPet = "SpawnPet: no pet template";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> petPrefab;
  float additionY = 0.3f;  // height above the carrier
};

}  // namespace rpg
