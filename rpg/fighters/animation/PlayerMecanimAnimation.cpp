/*
 * Registers the inherited AttackAnimation and PlayAnim as operations that can be called by name.
 */
#include "rpg/fighters/animation/PlayerMecanimAnimation.h"

namespace rpg {

void PlayerMecanimAnimation::Describe(engine::TypeBuilder<PlayerMecanimAnimation>& t) {
  t.op("AttackAnimation", &PlayerMecanimAnimation::AttackAnimation).op("PlayAnim", &PlayerMecanimAnimation::PlayAnim);
}

}  // namespace rpg
