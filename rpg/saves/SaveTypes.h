#pragma once
// Makes the role-playing saves' component types known by name to scene files.
#include "platform/core/TypeRegistry.h"

namespace rpg {

void registerSaveTypes(engine::TypeRegistry& types);

}  // namespace rpg
