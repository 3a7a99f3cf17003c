#pragma once
// Makes the story levels' component types known by name to scene files.
#include "platform/core/TypeRegistry.h"

namespace story {

void registerLevelTypes(engine::TypeRegistry& types);

}  // namespace story
