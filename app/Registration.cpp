#include "app/Registration.h"

#include "platform/core/Console.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/types/EngineTypes.h"
#include "rpg/fighters/FighterTypes.h"
#include "rpg/items/ItemTypes.h"
#include "rpg/items/inventory/WeaponFitting.h"
#include "rpg/saves/SaveTypes.h"
#include "rpg/saves/keys/TempSave.h"
#include "story/levels/LevelTypes.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/TempSave.h"

namespace game {

void setUpWorld(engine::World& world, GameMode mode) {
  engine::TypeRegistry types(world.console());
  engine::registerEngineTypes(types);
  engine::registerRenderTypes(types);
  rpg::registerFighterTypes(types);
  rpg::registerItemTypes(types);
  rpg::registerSaveTypes(types);
  story::registerPlayerTypes(types);
  story::registerLevelTypes(types);
  if (mode == GameMode::Rpg) {
    rpg::TempSave::attach(world);
    rpg::WeaponFitting::attach(world);
  } else {
    story::TempSave::attach(world);
  }
}

}  // namespace game
