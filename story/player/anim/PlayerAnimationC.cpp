#include "story/player/anim/PlayerAnimationC.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"

namespace story {

// The inventory calls it after it replaced the clips for a new weapon.
void PlayerAnimationC::Describe(engine::TypeBuilder<PlayerAnimationC>& t) {
  t.op("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet);
}

void PlayerAnimationC::hurtLayered() { world().console().log("hurt"); }

}  // namespace story
