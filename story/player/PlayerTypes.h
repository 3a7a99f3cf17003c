#pragma once
// Makes the story player's component types known by name to scene files.
#include "platform/core/TypeRegistry.h"

namespace story {

void registerPlayerTypes(engine::TypeRegistry& types);

}  // namespace story
