#include "rpg/items/ItemTypes.h"

#include "rpg/items/inventory/Inventory.h"

namespace rpg {

void registerItemTypes(engine::TypeRegistry& types) { types.add<Inventory>(); }

}  // namespace rpg
