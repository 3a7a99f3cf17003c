#pragma once
// Makes the engine's own component types (physics, animation, camera, audio, canvas UI and
// the packages) known by name to scene files.
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerEngineTypes(TypeRegistry& types);

}  // namespace engine
