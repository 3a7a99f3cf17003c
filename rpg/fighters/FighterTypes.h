#pragma once
// Makes the role-playing fighters' component types known by name to scene files.
#include "platform/core/TypeRegistry.h"

namespace rpg {

void registerFighterTypes(engine::TypeRegistry& types);

}  // namespace rpg
