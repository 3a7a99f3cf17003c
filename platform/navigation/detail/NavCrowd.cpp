#include "platform/navigation/detail/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"

namespace engine::detail {

namespace {

// Said once per agent while it stays left out, with a count when it gets its place or leaves.
constexpr const char* kCrowdFull = ": the navigation crowd is full; the agent stands";

constexpr int kQueryNodes = 4096;
constexpr int kMaxCorners = 256;
constexpr float kCrowdCellRadius = 2;  // the crowd's neighbour grid; any agent size works
constexpr int kFirstRoom = 16;         // a level holds a few dozen agents
// Velocity samples of the obstacle avoidance: Detour's own pattern of 7 directions in 2
// rings, refined 3 times rather than its 5 (45 samples an agent a frame, not 75). Each
// refinement halves the step; after 3 it is already a small part of an agent's speed.
constexpr unsigned char kAvoidanceDepth = 3;
// How near an agent with no stopping distance comes to its goal before it counts as there.
constexpr float kArrival = 0.05f;
// Moved by more than this since the crowd placed it: game code teleported the object.
constexpr float kTeleport = 0.001f;
// Half sizes of the search box: 2 units to the sides, 4 up and down.
const Vec3 kPlaceReach{2, 4, 2};

const float* raw(const Vec3& v) { return &v.x; }
Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

bool planning(const dtCrowdAgent& a) {
  return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING || a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

std::unique_ptr<dtCrowd, DetourDeleter> makeCrowd(int room, dtNavMesh* mesh) {
  std::unique_ptr<dtCrowd, DetourDeleter> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(room, kCrowdCellRadius, mesh)) return nullptr;
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.adaptiveDepth = kAvoidanceDepth;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  return crowd;
}

// `to` (just added to its crowd) takes over everything of `from` but two things the new
// crowd makes again: a path search under way in the old crowd's queue is queued anew, and
// the walls near the agent are gathered again at its next update.
void carryOver(const dtCrowdAgent& from, dtCrowdAgent& to) {
  to.state = from.state;
  to.partial = from.partial;
  to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
  if (from.corridor.getPathCount() > 0)
    to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
  to.topologyOptTime = from.topologyOptTime;
  std::copy_n(from.neis, DT_CROWDAGENT_MAX_NEIGHBOURS, to.neis);
  to.nneis = from.nneis;
  to.desiredSpeed = from.desiredSpeed;
  dtVcopy(to.npos, from.npos);
  dtVcopy(to.disp, from.disp);
  dtVcopy(to.dvel, from.dvel);
  dtVcopy(to.nvel, from.nvel);
  dtVcopy(to.vel, from.vel);
  to.params = from.params;
  std::copy_n(from.cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, to.cornerVerts);
  std::copy_n(from.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, to.cornerFlags);
  std::copy_n(from.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, to.cornerPolys);
  to.ncorners = from.ncorners;
  to.targetState = from.targetState;
  if (to.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) to.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
  to.targetRef = from.targetRef;
  dtVcopy(to.targetPos, from.targetPos);
  to.targetPathqRef = DT_PATHQ_INVALID;
  to.targetReplan = from.targetReplan;
  to.targetReplanTime = from.targetReplanTime;
}

}  // namespace

NavCrowd::NavCrowd(Console& console) : console_(console), room_(kFirstRoom) {}

// The agents may outlive the crowd, so they must not keep a slot in it.
NavCrowd::~NavCrowd() {
  for (NavMeshAgent* agent : members_) agent->slot_ = -1;
}

bool NavCrowd::adopt(const std::vector<unsigned char>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
  if (!data) return false;
  std::copy(bytes.begin(), bytes.end(), data);
  std::unique_ptr<dtNavMesh, DetourDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, DetourDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;
  std::unique_ptr<dtCrowd, DetourDeleter> crowd = makeCrowd(room_, mesh.get());
  if (!crowd) return false;
  for (NavMeshAgent* agent : members_) unplace(*agent);
  crowd_ = std::move(crowd);
  query_ = std::move(query);
  mesh_ = std::move(mesh);
  for (NavMeshAgent* agent : members_) place(*agent);
  return true;
}

dtPolyRef NavCrowd::nearest(Vec3 p, Vec3 reach, Vec3& onMesh) const {
  if (!query_) return 0;
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float point[3];
  // The search can succeed with a reference of 0 when no polygon is in reach, hence the second
  // test.
  if (dtStatusFailed(query_->findNearestPoly(raw(p), raw(reach), &filter, &ref, point)) || !ref) return 0;
  onMesh = vec(point);
  return ref;
}

std::vector<Vec3> NavCrowd::path(Vec3 from, Vec3 to) const {
  Vec3 start{0, 0, 0}, end{0, 0, 0};
  const dtPolyRef startRef = nearest(from, kPlaceReach, start);
  const dtPolyRef endRef = nearest(to, kPlaceReach, end);
  if (!startRef || !endRef) return {};
  dtQueryFilter filter;
  // The last polygon is not the goal's when the goal is cut off or the route takes more than
  // kMaxCorners polygons; the goal is then drawn onto it.
  std::array<dtPolyRef, kMaxCorners> polys{};
  int polyCount = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, raw(start), raw(end), &filter, polys.data(), &polyCount,
                                      kMaxCorners)) ||
      polyCount == 0)
    return {};
  // A partial path ends at the nearest reachable point of its last polygon.
  Vec3 goal = end;
  if (polys[static_cast<std::size_t>(polyCount - 1)] != endRef)
    query_->closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], raw(end), &goal.x, nullptr);
  std::array<float, kMaxCorners * 3> corners{};
  int cornerCount = 0;
  query_->findStraightPath(raw(start), raw(goal), polys.data(), polyCount, corners.data(), nullptr, nullptr,
                           &cornerCount, kMaxCorners);
  std::vector<Vec3> out;
  for (int i = 0; i < cornerCount; ++i) out.push_back(vec(&corners[static_cast<std::size_t>(i) * 3]));
  return out;
}

void NavCrowd::join(NavMeshAgent& agent) {
  if (std::find(members_.begin(), members_.end(), &agent) == members_.end()) members_.push_back(&agent);
  if (agent.slot_ < 0) place(agent);
}

void NavCrowd::leave(NavMeshAgent& agent) {
  console_.endRepeat(kCrowdFull, agent.handle());
  unplace(agent);
  members_.erase(std::remove(members_.begin(), members_.end(), &agent), members_.end());
}

dtCrowdAgentParams NavCrowd::paramsOf(const NavMeshAgent& agent) const {
  dtCrowdAgentParams p{};
  p.radius = std::max(agent.radius, 0.01f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = std::max(agent.speed, 0.0f);
  // A radius of 0.5 looks 6 units around for neighbours and 15 ahead for shortcuts.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

bool NavCrowd::place(NavMeshAgent& agent) {
  if (!crowd_ || agent.slot_ >= 0) return agent.slot_ >= 0;
  Vec3 at{0, 0, 0};
  if (!nearest(agent.transform().position(), kPlaceReach, at)) return false;
  const dtCrowdAgentParams params = paramsOf(agent);
  int slot = crowd_->addAgent(raw(at), &params);
  if (slot < 0 && grow()) slot = crowd_->addAgent(raw(at), &params);
  if (slot < 0) {
    console_.logOnce(kCrowdFull, agent.handle(), agent.gameObject().name() + kCrowdFull);
    return false;
  }
  console_.endRepeat(kCrowdFull, agent.handle());
  agent.slot_ = slot;
  agent.lastPlaced_ = agent.transform().position();
  if (agent.hasDestination_ && !request(agent)) agent.hasDestination_ = false;
  return true;
}

bool NavCrowd::grow() {
  const int room = room_;
  if (room >= Navigation::kMaxAgents) return false;
  const int wider = std::min(room * 2, Navigation::kMaxAgents);
  std::unique_ptr<dtCrowd, DetourDeleter> crowd = makeCrowd(wider, mesh_.get());
  if (!crowd) return false;
  // Slot by slot, so that each agent keeps its slot and the crowd its order of work.
  std::vector<NavMeshAgent*> bySlot(static_cast<std::size_t>(room), nullptr);
  for (NavMeshAgent* agent : members_)
    if (agent->slot_ >= 0) bySlot[static_cast<std::size_t>(agent->slot_)] = agent;
  for (NavMeshAgent* agent : bySlot) {
    if (!agent) continue;
    const dtCrowdAgent& from = *crowd_->getAgent(agent->slot_);
    const int slot = crowd->addAgent(from.npos, &from.params);
    carryOver(from, *crowd->getEditableAgent(slot));
    agent->slot_ = slot;
  }
  crowd_ = std::move(crowd);
  room_ = wider;
  return true;
}

void NavCrowd::unplace(NavMeshAgent& agent) {
  if (crowd_ && agent.slot_ >= 0) crowd_->removeAgent(agent.slot_);
  agent.slot_ = -1;
}

bool NavCrowd::request(NavMeshAgent& agent) {
  if (agent.slot_ < 0 && !place(agent)) return false;
  if (agent.slot_ < 0) return false;
  Vec3 goal{0, 0, 0};
  const dtPolyRef ref = nearest(agent.destination_, kPlaceReach, goal);
  if (!ref) return false;
  dtCrowdAgent* a = crowd_->getEditableAgent(agent.slot_);
  dtQueryFilter* filter = crowd_->getEditableFilter(a->params.queryFilterType);
  // A goal that stays on the polygon of the planned one only moves the end of the path;
  // a chaser that retargets every frame does not replan every frame.
  if (a->targetState == DT_CROWDAGENT_TARGET_VALID && a->targetRef == ref && !a->partial &&
      a->corridor.moveTargetPosition(raw(goal), query_.get(), filter)) {
    // The crowd replans towards targetPos when its path breaks, so it must follow the moved goal.
    dtVcopy(a->targetPos, a->corridor.getTarget());
    return true;
  }
  return crowd_->requestMoveTarget(agent.slot_, ref, raw(goal));
}

void NavCrowd::release(NavMeshAgent& agent) {
  if (crowd_ && agent.slot_ >= 0) crowd_->resetMoveTarget(agent.slot_);
}

bool NavCrowd::pending(const NavMeshAgent& agent) const {
  if (!crowd_ || agent.slot_ < 0) return false;
  return planning(*crowd_->getAgent(agent.slot_));
}

float NavCrowd::cornerLength(const dtCrowdAgent& a, bool& reachesEnd) const {
  // The crowd knows only the next few corners; the flag on the last one tells whether they run to
  // the goal.
  reachesEnd = a.ncorners == 0 || (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  float length = 0;
  const float* from = a.npos;
  for (int i = 0; i < a.ncorners; ++i) {
    // The end may have moved since the corners were found (a goal moved on its polygon).
    const bool last = i == a.ncorners - 1 && reachesEnd;
    const float* corner = last ? a.corridor.getTarget() : &a.cornerVerts[i * 3];
    length += dtVdist(from, corner);
    from = corner;
  }
  if (a.ncorners == 0) length = dtVdist(a.npos, a.corridor.getTarget());
  return length;
}

float NavCrowd::remaining(const NavMeshAgent& agent) const {
  if (!crowd_ || agent.slot_ < 0) return NavMeshAgent::kUnknownDistance;
  const dtCrowdAgent& a = *crowd_->getAgent(agent.slot_);
  if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return NavMeshAgent::kUnknownDistance;
  bool reachesEnd = false;
  const float near = cornerLength(a, reachesEnd);
  // With the agent at (0, 0, 0) and corners (3, 0, 0) and (3, 0, 4) the sum is 3 + 4 = 7, which is
  // the answer if the second corner is the end; otherwise the whole corridor is measured.
  return reachesEnd ? near : pathLength(a);
}

float NavCrowd::pathLength(const dtCrowdAgent& a) const {
  std::array<float, kMaxCorners * 3> corners{};
  int count = 0;
  query_->findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(), a.corridor.getPathCount(),
                           corners.data(), nullptr, nullptr, &count, kMaxCorners);
  float length = 0;
  const float* from = a.npos;
  for (int i = 0; i < count; ++i) {
    length += dtVdist(from, &corners[static_cast<std::size_t>(i) * 3]);
    from = &corners[static_cast<std::size_t>(i) * 3];
  }
  return length;
}

bool NavCrowd::withinStop(const NavMeshAgent& agent, const dtCrowdAgent& a) const {
  if (!agent.hasDestination_ || a.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  const float stop = std::max(agent.stoppingDistance, kArrival);
  bool reachesEnd = false;
  const float near = cornerLength(a, reachesEnd);
  if (near > stop) return false;  // the path is at least as long as its first corners
  return (reachesEnd ? near : pathLength(a)) <= stop;
}

Vec3 NavCrowd::velocity(const NavMeshAgent& agent) const {
  if (!crowd_ || agent.slot_ < 0) return {0, 0, 0};
  return vec(crowd_->getAgent(agent.slot_)->vel);
}

void NavCrowd::update(float dt) {
  if (!crowd_) return;
  for (NavMeshAgent* agent : members_) {
    if (agent->slot_ < 0) {
      place(*agent);  // a mesh may have come under it
      continue;
    }
    // Detour knows nothing of moves made by game code, so the agent is taken out and placed where
    // its object now is; place() asks for its path again.
    if (math::distance(agent->transform().position(), agent->lastPlaced_) > kTeleport) {
      unplace(*agent);
      place(*agent);
      continue;
    }
    // Within the stopping distance the agent keeps its path but stands (a goal that moves
    // away sets it walking again).
    agent->arrived_ = withinStop(*agent, *crowd_->getAgent(agent->slot_));
    // Refreshed before the step, so changes to speed, radius and the like take effect in the same
    // frame, and an agent whose goal moved away gets its speed back.
    dtCrowdAgentParams params = paramsOf(*agent);
    if (agent->arrived_) params.maxSpeed = 0;
    crowd_->updateAgentParameters(agent->slot_, &params);
  }
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* agent : members_) {
    if (agent->slot_ < 0) continue;
    dtCrowdAgent& a = *crowd_->getEditableAgent(agent->slot_);
    // Checked again because the step may have brought the agent within range. Clearing the
    // velocities stops it on the spot; braking from 3.5 units per second at 8 would carry it about
    // 0.77 units further (3.5 * 3.5 / 16).
    if (!agent->arrived_ && withinStop(*agent, a)) {
      agent->arrived_ = true;
      dtCrowdAgentParams params = paramsOf(*agent);
      params.maxSpeed = 0;
      crowd_->updateAgentParameters(agent->slot_, &params);
      dtVset(a.vel, 0, 0, 0);
      dtVset(a.dvel, 0, 0, 0);
      dtVset(a.nvel, 0, 0, 0);
    }
    Transform& t = agent->transform();
    t.setPosition(vec(a.npos));
    const Vec3 flat{a.vel[0], 0, a.vel[2]};
    // At 0.1 units per second or less the direction is mostly jitter, so the object keeps its
    // heading; leaving out y keeps it upright.
    if (math::length(flat) > 0.1f) t.setRotation(math::lookRotation(flat));
    // Read back from the transform, so that rounding on the way does not look like a teleport.
    agent->lastPlaced_ = t.position();
  }
}

}  // namespace engine::detail
