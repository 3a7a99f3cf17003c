#pragma once
// A zone that plays the level's enemy cutscene: the first time the player walks in, the
// cutscene camera shows shot `shot` for `seconds`, while the game camera is off; the
// cutscene gives the game camera back when it ends. Later visits play nothing, so a boss is
// shown once however often the player comes and goes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace story {

class EnemyCutScene;

class EnemyCutSceneZone : public engine::Component {
 public:
  static constexpr const char* kTypeName = "EnemyCutSceneZone";
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<EnemyCutScene> cutscene;
  int shot = 0;
  float seconds = 2.5f;
  bool played = false;
};

}  // namespace story
