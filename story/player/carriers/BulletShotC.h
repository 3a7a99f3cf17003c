#pragma once
// A story shot's flight: the shared straight flight and expiry, on a carrier whose rigid
// body it makes kinematic (the shot flies, it does not fall). A shot that touches a "Wall"
// creates its carrier's hit effect there and goes; other contacts are the carrier's.
#include <string>

#include "common/Tags.h"
#include "common/fighters/carriers/MoveForwardCore.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class BulletShotC : public common::MoveForwardCore {
 public:
  static constexpr const char* kTypeName = "BulletShotC";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  std::string shooterTag{common::tags::kPlayer};  // kept for the scenes; no rule reads it
  engine::Ref<engine::GameObject> hitEffect;      // taken from the carrier when it starts
};

}  // namespace story
