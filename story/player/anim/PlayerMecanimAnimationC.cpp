#include "story/player/anim/PlayerMecanimAnimationC.h"

using namespace engine;

namespace story {

// The stat block's stun and web reach PlayAnim, the combos and rolls AttackAnimation.
void PlayerMecanimAnimationC::Describe(TypeBuilder<PlayerMecanimAnimationC>& t) {
  t.op("AttackAnimation", &PlayerMecanimAnimationC::AttackAnimation).op("PlayAnim", &PlayerMecanimAnimationC::PlayAnim);
}

void PlayerMecanimAnimationC::useRigModel(GameObject& model, Animator* modelAnimator) {
  mainModel = Ref<GameObject>(model);
  animator = Ref<Animator>(modelAnimator);
}

}  // namespace story
