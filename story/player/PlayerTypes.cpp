#include "story/player/PlayerTypes.h"

#include "story/player/camera/ARPGcameraC.h"
#include "story/player/rig/CaptainDeathColor.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/DeathBodyColor.h"
#include "story/player/rig/Ikscript.h"

namespace story {

void registerPlayerTypes(engine::TypeRegistry& types) {
  // stats and HUD
  // rig and camera
  types.add<ChangePlayer>().add<DeathBodyColor>().add<CaptainDeathColor>().add<Ikscript>();
  types.add<ARPGcameraC>();
}

}  // namespace story
