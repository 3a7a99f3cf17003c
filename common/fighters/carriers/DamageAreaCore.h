#pragma once
// A fixed zone of both games that hurts the player on each entry (element Normal, no
// popup, no flinch); other fighters pass.
#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace common {

class DamageAreaCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DamageAreaCore";
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

  int damage = 50;

 protected:
  DamageAreaCore() = default;
};

}  // namespace common
