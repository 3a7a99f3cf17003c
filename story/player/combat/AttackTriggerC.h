#pragma once
// The story player's attack controller: the shared combos, dash, knock-back and aiming,
// with the story buttons. Holding "attack" runs the first combo, holding "Fire3" the second
// (both five hits, one hit counter: switching lists mid-combo goes on at the same index;
// with both held the first wins). "RobotFire" (with its fire sound) and "wolfAtk" cast skill
// 0, "strongPunch" skill 1, never while the shown model's state machine runs ("run"); a
// model without a state machine is not running. A cast needs more mana than it costs, pays
// at its end and waits no cast time on a state machine. After the last hit of a combo the
// controller stays locked for the whole recovery time. Around each hit on a state machine
// and around each skill carrier the touch joystick is held (speed 0, 0) and then let go at
// (100, 10). It draws nothing and leaves the camera alone; when created it points the
// minimap camera (found through the "Minimap" object) at the player.
//
// A carrier template left unset says so on the console and the hit goes on without it.
#include "common/combat/AttackCore.h"
#include "story/player/carriers/PetSeams.h"
#include "story/player/rig/RigModelUser.h"

namespace engine {
class Joystick;
}

namespace story {

class AttackTriggerC : public common::AttackCore, public RigModelUser, public PetKeeper {
 public:
  static constexpr const char* kTypeName = "AttackTriggerC";
  static constexpr int kComboLength = 5;
  static constexpr const char* kNoAttackTemplate = "Please assign Attack Prefab";
  static constexpr const char* kNoSkillTemplate = "Please assign Skill Prefab";
  static inline const engine::Vec2 kHeld{0, 0};
  static inline const engine::Vec2 kFree{100, 10};
  static void Describe(engine::TypeBuilder<AttackTriggerC>& t);
  AttackTriggerC();
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // 2 walks freely, 1 stands, anything else dashes forward (the inventory's weapon number).
  void WhileAttackSet(int watk);

  void useRigModel(engine::GameObject& model, engine::Animator* animator) override;
  engine::GameObject* keptPet() const override { return pet.get(); }
  void keepPet(engine::GameObject& newPet) override { pet = engine::Ref<engine::GameObject>(newPet); }

  std::vector<std::string> attackCombo1 = std::vector<std::string>(kComboLength);  // second combo
  std::string fireSound;
  engine::Ref<engine::Joystick> touchJoystick;

 protected:
  void hitStarting() override;
  void hitStarted() override;
  void flinched() override;
  void setUpCarrier(engine::GameObject& carrier) override;
  void comboTemplateMissing() override;

 private:
  engine::Routine MagicSkill(int skillID);
  void SkillButton(const char* button, int skill, bool withSound);
  bool modelRuns() const;
  void setJoystickSpeed(engine::Vec2 speed);
  void pointMinimapHere();
};

}  // namespace story
