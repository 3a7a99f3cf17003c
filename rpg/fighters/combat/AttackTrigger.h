#pragma once
// The role-playing player's attack controller: the shared combos, dash, knock-back and
// aiming, with this game's buttons and casts. Holding "Fire1" runs the weapon's combo;
// "Fire2" casts the equipped skill, which costs its mana at the end of the cast and needs
// at least that much at its start; the keys "1" to "3" equip a skill slot that has a
// carrier. It marks its object as the player, draws the aim icon and the skill icons, and
// after the last hit of a combo takes no input for the recovery time less atkDelay1.
#include "common/combat/AttackCore.h"

namespace rpg {

class AttackTrigger : public common::AttackCore {
 public:
  static constexpr const char* kTypeName = "AttackTrigger";
  static void Describe(engine::TypeBuilder<AttackTrigger>& t);
  void Awake() override;
  void Update() override;
  void OnGUI() override;

 protected:
  float lockAfterCombo(float recovery) const override { return recovery - atkDelay1; }
  void setUpCarrier(engine::GameObject& carrier) override;

 private:
  engine::Routine MagicSkill(int skillID);
  void EquipKeys();
};

}  // namespace rpg
