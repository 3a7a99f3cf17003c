#pragma once
// The role-playing player's attack controller: the shared combos, dash, knock-back and
// aiming, with this game's buttons and casts. Holding "Fire1" runs the weapon's combo;
// "Fire2" casts the equipped skill, which costs its mana at the end of the cast and needs
// at least that much at its start; the keys "1" to "3" equip a skill slot that has a
// carrier. It marks its object as the player, draws the aim icon and the skill icons, and
// after the last hit of a combo takes no input for the recovery time less atkDelay1.
//
// It points the orbit camera (ARPGcamera) at the player: a camera without one is replaced
// by a copy of `MaincamPrefab`. In the mode `Normal` the attack point takes the camera's aim
// each frame; in `Raycast`, and during a cast, the camera stays locked on so that the player
// faces its heading. A scene without a usable camera or template gets one console line and
// plays on without the camera's part.
#include "common/combat/AttackCore.h"

namespace rpg {

class ARPGcamera;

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
  // Finds or makes the camera and points it at the player.
  void SetUpCamera();
  engine::GameObject* MakeCamera();
  ARPGcamera* camera() const;
  engine::Routine MagicSkill(int skillID);
  void EquipKeys();
};

}  // namespace rpg
