#pragma once
// Makes the view's own component types (ShapeRenderer) known by name to scene files.
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerRenderTypes(TypeRegistry& types);

}  // namespace engine
