/*
 * Hands the shape's four settings to a field visitor, with kShapeCount beside the kind.
 */
#include "platform/render/ShapeRenderer.h"

namespace engine {

void ShapeRenderer::Fields(FieldVisitor& v) {
  v.field("shape", shape, kShapeCount);
  v.field("center", center);
  v.field("size", size);
  v.field("color", color);
}

}  // namespace engine
