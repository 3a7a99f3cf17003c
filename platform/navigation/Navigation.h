#pragma once
// The navigation of a World: world.system<engine::Navigation>(). It holds one navigation
// mesh (built from triangles, see NavMeshSurface) and moves every enabled NavMeshAgent over
// it as one crowd, once per frame before the frame calls, so a destination set in a frame
// call is walked from the next frame on.
//  - A new mesh replaces the old one; the agents are put on the new mesh where they stand.
//  - An agent that is not over the mesh (or has no mesh yet) stays where it is and reports
//    no path; it joins as soon as there is a mesh under it.
//  - Moving an agent's object by game code teleports the agent (it keeps its destination).
// Recast and Detour stay private to this library.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine {

class NavMeshAgent;
namespace detail {
class NavCrowd;
}

// How the mesh is cut out of the triangles: the agent size it is walkable for and the grid
// it is sampled on.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float maxClimb = 0.4f;  // highest step
  float maxSlope = 45;    // degrees
  float cellSize = 0.3f;  // across
  float cellHeight = 0.2f;
};

// World-space triangles: three indices into `vertices` each; the walkable side is the one
// from which the corners run clockwise (seen from above, that is the top of a floor).
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
};

class Navigation : public WorldSystem {
 public:
  // Agents one crowd moves at most; more are refused with a console line.
  static constexpr int kMaxAgents = 2048;

  explicit Navigation(World& world);
  ~Navigation() override;

  // Builds the mesh over the box (min, max) from the geometry; false (with a console line
  // naming `who`) when nothing walkable comes out of it, and the old mesh stays. The last few
  // meshes built in the process are kept by their exact input, so a level loaded again
  // takes its mesh without building it anew.
  bool build(const NavGeometry& geometry, Vec3 min, Vec3 max, const NavMeshSettings& settings,
             const std::string& who);
  bool hasMesh() const;
  // The point of the mesh nearest to p within `reach` across and twice that up and down.
  bool nearestPoint(Vec3 p, float reach, Vec3& onMesh) const;
  // The corners of the shortest path from `from` to `to` (both ends included); empty when
  // either end is off the mesh. A target that cannot be reached gives the path to the
  // nearest reachable point.
  std::vector<Vec3> path(Vec3 from, Vec3 to) const;

  void beforeUpdate() override;

  // For NavMeshAgent; not for game code.
  detail::NavCrowd& crowd() { return *crowd_; }

 private:
  World& world_;
  std::unique_ptr<detail::NavCrowd> crowd_;
};

}  // namespace engine
