#pragma once
// The camera set-up of a zone: when it starts, the player's camera is shown and the enemy
// camera hidden, so every zone's shot begins from the player's view.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class DetectDistance : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DetectDistance";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> mainObject;
  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> EnemyCamera;
};

}  // namespace story
