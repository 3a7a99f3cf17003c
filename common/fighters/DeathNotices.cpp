#include "common/fighters/DeathNotices.h"

#include "platform/core/GameObject.h"

namespace common {

bool DeathNotices::Entry::gone() const {
  if (!bound) return false;
  const engine::Component* o = owner.get();
  return !o || o->destroying() || o->gameObject().destroying();
}

void DeathNotices::listen(Listener listener) {
  dropGone();
  listeners_.push_back({std::move(listener), false, {}});
}

void DeathNotices::listen(engine::Component& owner, Listener listener) {
  dropGone();
  listeners_.push_back({std::move(listener), true, engine::Ref<engine::Component>(owner)});
}

void DeathNotices::dropGone() {
  // Only when no announcement is under way, so no walk loses its place.
  if (announcing_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.gone(); });
}

void DeathNotices::announce(StatBlock& fighter) {
  ++announcing_;
  // By index and by copy: a listener may start another listener, or kill another fighter.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].gone()) continue;
    const Listener hear = listeners_[i].hear;
    hear(fighter);
  }
  --announcing_;
  dropGone();
}

}  // namespace common
