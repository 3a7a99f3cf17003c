#include "rpg/items/ItemTypes.h"

#include "rpg/items/windows/Crafting.h"
#include "rpg/items/database/CraftingData.h"
#include "rpg/items/database/ItemData.h"
#include "rpg/items/inventory/Inventory.h"
#include "rpg/items/inventory/ItemLog.h"
#include "rpg/items/pickups/AddCash.h"
#include "rpg/items/pickups/AddItem.h"
#include "rpg/items/pickups/DropItem.h"
#include "rpg/items/windows/Shop.h"

namespace rpg {

void registerItemTypes(engine::TypeRegistry& types) {
  types.add<ItemData>().add<CraftingData>().add<Inventory>().add<ItemLog>();
  types.add<AddItem>().add<AddCash>().add<DropItem>();
  types.add<Crafting>().add<Shop>();
}

}  // namespace rpg
