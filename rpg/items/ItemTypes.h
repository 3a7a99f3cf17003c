#pragma once
// Makes the role-playing item component types known by name to scene files.
#include "platform/core/TypeRegistry.h"

namespace rpg {

void registerItemTypes(engine::TypeRegistry& types);

}  // namespace rpg
