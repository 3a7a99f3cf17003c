#pragma once
// Internal to platform/navigation: the Detour mesh, its queries and the crowd behind
// Navigation. Only this library's sources include it.
// Detour walks every slot of its crowd several times a frame, so the crowd has room for
// what the world uses: it starts small and, when it is full, is built anew with twice the
// room (up to Navigation::kMaxAgents), each agent carried over as it was, in its own slot.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Math.h"

namespace engine {
class NavMeshAgent;
}

namespace engine::detail {

struct DetourDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

class NavCrowd {
 public:
  explicit NavCrowd(Console& console);
  ~NavCrowd();

  // Makes a mesh of its own copy of the Detour mesh data; false when Detour refuses it.
  bool adopt(const std::vector<unsigned char>& data);
  bool hasMesh() const { return mesh_ != nullptr; }
  dtPolyRef nearest(Vec3 p, Vec3 reach, Vec3& onMesh) const;
  std::vector<Vec3> path(Vec3 from, Vec3 to) const;

  // Agents ask to walk while they are enabled; the crowd takes them in when there is mesh
  // under them.
  void join(NavMeshAgent& agent);
  void leave(NavMeshAgent& agent);
  bool request(NavMeshAgent& agent);
  void release(NavMeshAgent& agent);  // drops the agent's target
  bool pending(const NavMeshAgent& agent) const;
  float remaining(const NavMeshAgent& agent) const;
  Vec3 velocity(const NavMeshAgent& agent) const;

  void update(float dt);

 private:
  bool place(NavMeshAgent& agent);  // into the crowd where its object stands
  bool grow();                      // false at the limit; the crowd stays as it was then
  void unplace(NavMeshAgent& agent);
  dtCrowdAgentParams paramsOf(const NavMeshAgent& agent) const;
  // Corners left of the path and whether they reach its end.
  float cornerLength(const dtCrowdAgent& a, bool& reachesEnd) const;
  float pathLength(const dtCrowdAgent& a) const;
  // The path left is no longer than the agent's stopping distance.
  bool withinStop(const NavMeshAgent& agent, const dtCrowdAgent& a) const;

  Console& console_;
  std::unique_ptr<dtNavMesh, DetourDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
  std::unique_ptr<dtCrowd, DetourDeleter> crowd_;
  int room_;  // agents the crowd (or the next one) has slots for
  std::vector<NavMeshAgent*> members_;  // enabled agents, in or out of the crowd
};

}  // namespace engine::detail
