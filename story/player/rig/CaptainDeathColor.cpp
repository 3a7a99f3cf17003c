#include "story/player/rig/CaptainDeathColor.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace story {

void CaptainDeathColor::Start() { world().time().setTimeScale(1); }

}  // namespace story
