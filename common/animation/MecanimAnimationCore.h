#pragma once
// The state-machine-animated player of both games: each frame it feeds the movement axes,
// the in-air flag and the knock-back flag into the machine's parameters, and it plays the
// named states of attacks, skills, rolls, stun and webbed-up, and of a weapon change. While
// the player attacks or is knocked back the movement parameters keep their last values.
// When it starts it tells the attack controller that the player runs on a state machine.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
}  // namespace engine

namespace common {

class MecanimAnimationCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MecanimAnimationCore";
  static constexpr const char* kWeaponType = "weaponType";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Clears the jump parameter, then plays the state of that name (combo hits, casts, rolls).
  void AttackAnimation(const std::string& anim);
  // Plays the state of that name (stun, webbed-up). Virtual so that a stand-in can record it.
  virtual void PlayAnim(const std::string& anim);
  void SetWeaponType(int val, const std::string& idle);

  engine::Ref<engine::GameObject> player;     // own object when empty
  engine::Ref<engine::GameObject> mainModel;  // taken from the attack controller
  engine::Ref<engine::Animator> animator;     // found on mainModel when empty
  engine::Ref<engine::CharacterController> controller;
  std::string moveHorizontalState = "horizontal";
  std::string moveVerticalState = "vertical";
  std::string jumpState = "jump";
  std::string hurtState = "hurt";
  bool jumping = false;
  bool attacking = false;  // copy of the attack controller's isCasting
  bool flinch = false;     // copy of the attack controller's flinch
};

}  // namespace common
