#pragma once
// The player's movement of both games on the character motor: walking relative to the
// player's facing with a squared input (small deflections move slowly, diagonals no
// faster), sprinting on Left Shift at one stamina point per `useStamina` seconds, stamina
// regained point by point from `staminaRecover` seconds after a sprint or roll, and dodge
// rolls in four directions on a double tap of a direction. A roll moves the player itself
// at 8 units per second for 0.5 seconds and makes every hit evade (the stat block's dodge).
// A gauge is drawn while stamina is spent or regained.
//
// Double taps: a press of a direction qualifies (only when grounded) and is stamped in
// `lastTime`, one stamp for all four directions, so a tap in one direction followed by a
// tap in another inside that one's window also rolls. Windows: more than 0.1 and less than
// 0.4 seconds forward and back, more than 0.15 and less than 0.3 seconds left and right.
// A roll needs 25 stamina, whatever it costs, and never leaves less than 0.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace engine {
class CharacterController;
class CharacterMotor;
class GameObject;
}  // namespace engine

namespace common {

struct DodgeSetting {
  bool canDodgeRoll = false;
  int staminaUse = 25;
  std::string dodgeForward, dodgeLeft, dodgeRight, dodgeBack;  // clip names
  void Fields(engine::FieldVisitor& v);
};

class MovementCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MovementCore";
  static constexpr float kRollNeeds = 25;
  static constexpr float kRollSpeed = 8;
  static constexpr float kRollSeconds = 0.5f;
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // One recovery step: a point back, and the next one after 0.02 seconds more.
  void StaminaRecovery();

  engine::Ref<engine::GameObject> mainModel;  // taken from the stat block when empty
  float walkSpeed = 6;
  float sprintSpeed = 12;
  bool canSprint = true;
  bool sprint = false;
  bool recover = false;
  float staminaRecover = 1.4f;
  float useStamina = 0.04f;
  bool dodging = false;
  engine::Texture staminaGauge;
  engine::Texture staminaBorder;
  float maxStamina = 100;
  float stamina = 100;
  float lastTime = 0;  // game time of the last qualifying direction press
  float recoverStamina = 0;
  engine::Vec3 dir{0, 0, 1};  // the running roll, in the player's frame
  bool useMecanim = true;     // taken from the attack controller
  DodgeSetting dodgeRollSetting;
  engine::Ref<engine::CharacterMotor> motor;
  engine::Ref<engine::CharacterController> controller;

 protected:
  // What the story game adds: a step before anything else each frame, and one in the frame
  // where the player does not sprint (after a sprint may have started).
  virtual void beforeFrame() {}
  virtual void notSprinting() {}

  engine::Routine DodgeRoll(std::string anim);
  engine::Routine Dasher();

 private:
  void Rolls(bool grounded);
  void SetSpeeds(float speed);
};

}  // namespace common
