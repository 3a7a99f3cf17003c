#pragma once
// A fixed zone that hurts the player on each entry (element Normal, no popup, no flinch).
#include "platform/core/Component.h"

namespace rpg {

class DamageArea : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DamageArea";
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

  int damage = 50;
};

}  // namespace rpg
