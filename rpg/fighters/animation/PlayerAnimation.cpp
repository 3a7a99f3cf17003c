#include "rpg/fighters/animation/PlayerAnimation.h"

namespace rpg {

// The inventory calls it after it replaced the clips for a new weapon.
void PlayerAnimation::Describe(engine::TypeBuilder<PlayerAnimation>& t) {
  t.op("AnimationSpeedSet", &PlayerAnimation::AnimationSpeedSet);
}

}  // namespace rpg
