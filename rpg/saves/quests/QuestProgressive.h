#pragma once
// Adds one to a quest's progress: when it starts (Auto), or when the player touches it
// (Trigger), after which a touch that counted removes the object. A touch that did not
// count (the quest not held, or already at its finish count) leaves it in place; a second
// contact before the removal takes effect counts nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

enum class progressType { Auto, Trigger };

class QuestProgressive : public engine::Component {
 public:
  static constexpr const char* kTypeName = "QuestProgressive";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  int questId = 1;
  engine::Ref<engine::GameObject> player;
  progressType type = progressType::Auto;

 private:
  bool counted_ = false;  // this object's count is given; it goes at the end of the frame
};

}  // namespace rpg
