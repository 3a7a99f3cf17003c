/*
 * Books the timed removal of its own object once, at start, and keeps no timer itself.
 */
#include "story/player/zones/DeadBodyDestroy.h"

#include "platform/core/World.h"

namespace story {

void DeadBodyDestroy::Start() { world().destroy(gameObject(), kLifetimeSeconds); }

}  // namespace story
