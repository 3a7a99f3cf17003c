#pragma once
// A part of a multi-part attack: takes its damage and side from the main carrier when it
// starts. Its own carrier keeps its other settings.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class BulletChildGetDamage : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BulletChildGetDamage";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> master;  // the main carrier
};

}  // namespace rpg
