#pragma once
// Turns a skill's carrier into a heal of its caster, with a spread of `variance` percent, a
// popup of the amount, an optional effect and an optional buff; the carrier goes at once
// and never hits anything. A carrier without a caster only goes, with a console line.
#include <string>

#include "common/Tags.h"
#include "common/fighters/CombatTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class HealingSkill : public engine::Component {
 public:
  static constexpr const char* kTypeName = "HealingSkill";
  static constexpr const char* kNoCaster = "HealingSkill: the carrier has no caster to heal";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  void ApplyEffect();

  int hpRestore = 0;  // before the spread; the rolled amount once applied
  int variance = 15;  // percent, clamped to 1..100
  engine::Ref<engine::GameObject> Popup;
  common::buff buffs = common::buff::None;
  int statusAmount = 0;
  float statusDuration = 5.5f;
  std::string shooterTag{common::tags::kPlayer};
  engine::Ref<engine::GameObject> hitEffect;
  engine::Ref<engine::GameObject> target;  // the caster
};

}  // namespace rpg
