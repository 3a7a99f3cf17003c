#pragma once
// Builds the world's navigation mesh when it starts, so a scene that holds one has its mesh
// from its first frame on (it starts before the other components of the scene). The mesh
// covers the box `size` around the surface's position + `center` (not rotated) and is cut
// for agents of the given size.
//  - Without a mesh of its own it is made of the static colliders in play: enabled, solid
//    colliders without a rigid body (a box, sphere or capsule counts as its bounding box; a
//    ground as the floor of the whole area). Triggers, bodies and characters are no floor.
//  - With `vertices` and `triangles` (three vertex indices each, in the surface's space;
//    walkable on the side from which the corners run clockwise) it is made of that mesh.
// A mesh that cannot be built leaves the previous one and writes why on the console.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshSurface";
  static constexpr int kOrder = -1000;
  static void Describe(TypeBuilder<NavMeshSurface>& t) { t.order(kOrder); }

  Vec3 center{0, 0, 0};
  Vec3 size{100, 20, 100};
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float maxClimb = 0.4f;
  float maxSlope = 45;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  std::vector<Vec3> vertices;
  std::vector<int> triangles;

  // Builds (again) now; true when the world has the new mesh.
  bool Build();

  void Fields(FieldVisitor& v) override;
  void Start() override { Build(); }
};

}  // namespace engine
