#include "story/player/PlayerTypes.h"

namespace story {

void registerPlayerTypes(engine::TypeRegistry& types) {
  // stats and HUD
  // rig and camera
  (void)types;
}

}  // namespace story
