/*
 * Keeps an agent's destination and leaves the walking itself to the world's NavCrowd. OnEnable
 * joins the crowd and OnDisable leaves it; in between, setDestination asks for a path and the
 * queries read the crowd's state. Calls that only read or let go use findSystem and do without a
 * Navigation when there is none.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/navigation/Navigation.h"
#include "platform/navigation/detail/NavCrowd.h"

namespace engine {

Navigation& NavMeshAgent::navigation() const { return world().system<Navigation>(); }

bool NavMeshAgent::setDestination(Vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  if (!isActiveAndEnabled()) return true;  // walked to once the agent is enabled
  // A refused goal is forgotten, so a later place() does not ask for it again.
  if (navigation().crowd().request(*this)) return true;
  hasDestination_ = false;
  return false;
}

void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (auto* nav = world().findSystem<Navigation>()) nav->crowd().release(*this);
}

bool NavMeshAgent::pathPending() const {
  auto* nav = world().findSystem<Navigation>();
  return hasDestination_ && nav && nav->crowd().pending(*this);
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  auto* nav = world().findSystem<Navigation>();
  return nav ? nav->crowd().remaining(*this) : kUnknownDistance;
}

Vec3 NavMeshAgent::velocity() const {
  auto* nav = world().findSystem<Navigation>();
  return nav ? nav->crowd().velocity(*this) : Vec3{0, 0, 0};
}

void NavMeshAgent::Fields(FieldVisitor& v) {
  v.field("speed", speed);
  v.field("acceleration", acceleration);
  v.field("stoppingDistance", stoppingDistance);
  v.field("radius", radius);
  v.field("height", height);
}

void NavMeshAgent::OnEnable() { navigation().crowd().join(*this); }

void NavMeshAgent::OnDisable() {
  if (auto* nav = world().findSystem<Navigation>()) nav->crowd().leave(*this);
}

// The crowd holds plain pointers, so the agent must be out before it dies; leaving twice does no
// harm.
void NavMeshAgent::OnDestroy() { OnDisable(); }

}  // namespace engine
