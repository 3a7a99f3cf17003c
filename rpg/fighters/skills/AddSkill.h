#pragma once
// A pickup or scene trigger that teaches the player one skill, then goes: at its start
// (Auto) or when the player enters its trigger (Trigger).
#include "platform/core/Component.h"

namespace rpg {

enum class progressType { Auto = 0, Trigger = 1 };
inline constexpr int kProgressTypeCount = 2;

class AddSkill : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AddSkill";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  int skillID = 1;
  progressType learnType = progressType::Trigger;

 private:
  void Teach(engine::GameObject& player);
};

}  // namespace rpg
