#pragma once
// An enemy's skill picker, the same in both games: 1.5 s after it starts it begins counting;
// every `delay` seconds (counted only between tries) it picks one of `skillSet` at random,
// shows the skill's cast effect on `mainModel` for `castTime`, and asks the enemy's AI to
// cast it; the AI decides whether the cast really happens (distance, silence, stun,
// flinch). A try while the enemy is stunned or webbed is skipped and costs another `delay`.
// Each game hands the cast to its own AI through castThroughAI.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace common {

struct SkillSetting {
  std::string skillName;                        // a label for the scene editor
  engine::Ref<engine::GameObject> skillPrefab;  // the damage carrier
  std::string skillAnimation;                   // state or clip played by the cast
  engine::Ref<engine::GameObject> castEffect;   // shown on the enemy during the cast
  float castTime = 0.5f;
  float delayTime = 1.5f;
  void Fields(engine::FieldVisitor& v);
};

class MonsterSkillCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MonsterSkillCore";
  static constexpr float kWarmUp = 1.5f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  engine::Routine UseSkill();

  engine::Ref<engine::GameObject> mainModel;
  float skillDistance = 4.5f;
  float delay = 2;
  bool begin = false;
  bool onSkill = false;
  float wait = 0;
  std::vector<SkillSetting> skillSet = std::vector<SkillSetting>(1);

 protected:
  // Starts the AI's cast of `skill`; a missing AI is reported and skipped.
  virtual void castThroughAI(const SkillSetting& skill) = 0;

 private:
  engine::Routine WarmUp();
  bool reportedEmpty_ = false;  // an empty skill list is reported once, not every try
};

}  // namespace common
