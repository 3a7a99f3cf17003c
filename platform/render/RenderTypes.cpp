/*
 * Adds ShapeRenderer to the registry it is given.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/ShapeRenderer.h"

namespace engine {

void registerRenderTypes(TypeRegistry& types) { types.add<ShapeRenderer>(); }

}  // namespace engine
