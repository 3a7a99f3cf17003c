#pragma once
// What the scene pass draws this frame: instances of a few unit meshes, gathered from the
// world's shape renderers and colliders. Gathering needs no GL, so it is tested alone.
#include <array>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine::detail {

// Unit meshes: a cube and a sphere of size 1 about the origin, an open cylinder of diameter
// and height 1 along Y, a 1 x 1 plane facing up.
enum class Mesh { Cube, Sphere, Cylinder, Plane };
inline constexpr int kMeshCount = 4;

struct ShapeInstance {
  glm::mat4 model{1.0f};
  Color color;
};

struct ShapeList {
  std::array<std::vector<ShapeInstance>, kMeshCount> solid;  // lit, and cast shadows
  std::array<std::vector<ShapeInstance>, kMeshCount> zones;  // triggers, in outline
  std::vector<ShapeInstance> ground;                         // planes; receive shadows
  bool hasGround = false;
  float groundHeight = 0;  // of the first ground

  void clear();
  std::size_t count() const;
};

// Where the scene is seen from: the ground is laid around this point (on the ground's own
// height), as far out as the view reaches.
struct GroundView {
  Vec3 centre{0, 0, 0};
  float reach = 1000;
};

// Every active object with an enabled ShapeRenderer, else its enabled colliders. Upright
// capsules (characters) get a nose toward their object's forward, so their facing shows.
void gatherShapes(World& world, const GroundView& view, ShapeList& out);

}  // namespace engine::detail
