#pragma once
// What an object looks like in the grey-box view: a box, sphere, capsule or plane in its
// object's space (scaled, rotated and placed with it), in a colour of its own or its tag's.
// An object without one is drawn from its colliders' shapes, in its tag's colour.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class ShapeRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "ShapeRenderer";
  enum class Shape { Box, Sphere, Capsule, Plane };
  static constexpr int kShapeCount = 4;

  Shape shape = Shape::Box;
  Vec3 center{0, 0, 0};
  // Box: the edges. Sphere: x is the diameter. Capsule: x the diameter, y end to end, along
  // the object's up. Plane: x by z, facing up.
  Vec3 size{1, 1, 1};
  // An alpha of 0 (the default) takes the tag's colour.
  Color color{0, 0, 0, 0};

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
