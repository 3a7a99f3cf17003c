#include "common/animation/MecanimAnimationCore.h"

#include "common/combat/AttackCore.h"
#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

using namespace engine;

namespace common {

void MecanimAnimationCore::Fields(FieldVisitor& v) {
  v.field("player", player);
  v.field("mainModel", mainModel);
  v.field("animator", animator);
  v.field("controller", controller);
  v.field("moveHorizontalState", moveHorizontalState);
  v.field("moveVerticalState", moveVerticalState);
  v.field("jumpState", jumpState);
  v.field("hurtState", hurtState);
  v.field("jumping", jumping);
  v.field("attacking", attacking);
  v.field("flinch", flinch);
}

void MecanimAnimationCore::Start() {
  if (!player) player = Ref<GameObject>(gameObject());
  auto* attack = getComponent<AttackCore>();
  mainModel = attack && attack->mainModel ? attack->mainModel : Ref<GameObject>(gameObject());
  if (!animator) animator = Ref<Animator>(mainModel->getComponent<Animator>());
  controller = Ref<CharacterController>(player->getComponent<CharacterController>());
  if (attack) attack->useMecanim = true;
}

void MecanimAnimationCore::Update() {
  if (const auto* attack = getComponent<AttackCore>()) {
    attacking = attack->isCasting;
    flinch = attack->flinch;
  }
  Animator* machine = animator.get();
  // Without a state machine the flags are still copied; there is nothing to feed.
  if (!machine) return;
  // Written before the return below, so the hurt parameter is both raised and cleared in step with
  // `flinch`.
  machine->setBool(hurtState, flinch);
  if (attacking || flinch) return;
  if (controller && controller->isGrounded()) {
    Input& input = world().input();
    machine->setFloat(moveHorizontalState, input.getAxis("Horizontal"));
    machine->setFloat(moveVerticalState, input.getAxis("Vertical"));
    // The jump parameter is cleared once on landing, not on every grounded frame.
    if (jumping) {
      jumping = false;
      machine->setBool(jumpState, false);
    }
  } else {
    // A missing character controller also ends up here and counts as being in the air.
    jumping = true;
    machine->setBool(jumpState, true);
  }
}

void MecanimAnimationCore::AttackAnimation(const std::string& anim) {
  if (!animator) return;
  // `jumping` is left as it is. After an attack begun in the air, Update raises the parameter
  // again if the player is still up, or clears `jumping` on the ground.
  animator->setBool(jumpState, false);
  animator->play(anim);
}

void MecanimAnimationCore::PlayAnim(const std::string& anim) {
  // Unlike AttackAnimation, this leaves the jump parameter alone.
  if (animator) animator->play(anim);
}

void MecanimAnimationCore::SetWeaponType(int val, const std::string& idle) {
  if (!animator) return;
  // The type is set before the idle state plays, so the machine already holds the new value when
  // that state starts.
  animator->setInt(kWeaponType, val);
  animator->play(idle);
}

}  // namespace common
