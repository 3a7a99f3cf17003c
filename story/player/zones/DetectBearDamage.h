#pragma once
// The bear's health: every collider tagged "Melee" entering its trigger takes `damage` off
// `totalHealth`; at 0 or less the death body takes the bear's place and the bear is removed.
// Hits that land in the step of death after the killing one are ignored, so there is one
// death body however many hit boxes arrive together.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class DetectBearDamage : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DetectBearDamage";
  static constexpr const char* kHitTag = "Melee";
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

  float totalHealth = 0;
  float damage = 0;  // per hit
  engine::Ref<engine::GameObject> deathBodyPrefab;
};

}  // namespace story
