#pragma once
// On a summoning carrier: when it starts, the caster (the carrier's shooter) gets a new pet
// created above the carrier with the caster's rotation, following the caster; a pet the
// caster already had dies first, so there is one pet at a time. Then the carrier goes.
// Without a pet template, or without a caster that keeps pets, nothing is summoned (one
// console line) and the old pet stays.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class SpawnPetC : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SpawnPetC";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> petPrefab;  // the pet template
  float additionY = 0.3f;                     // height above the carrier

 private:
  void Summon();
};

}  // namespace story
