/*
 * Forwards a component's calls to its object and that object's world. object_ is still null while
 * a constructor runs, so these calls belong in the hooks.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored first, so isActiveAndEnabled already gives the new answer while the world
  // handles the change.
  object_->world().enableChanged(*this);
}

RoutineId Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { world().stopRoutine(id); }
void Component::stopAllRoutines() { world().stopRoutines(*this); }

void Component::invoke(std::string_view op, float delay) { world().invoke(*this, op, delay, 0); }
void Component::invokeRepeating(std::string_view op, float delay, float rate) {
  // A zero, negative or NaN rate becomes 0, which is what invoke passes for a single call.
  world().invoke(*this, op, delay, rate > 0 ? rate : 0);
}
void Component::cancelInvoke(std::string_view op) { world().cancelInvoke(*this, op); }
bool Component::isInvoking(std::string_view op) const { return world().isInvoking(*this, op); }

}  // namespace engine
