#pragma once
// Where fighters announce their deaths. A stat block announces its death while the fighter
// is still whole (its object, its bag, its quest log), just before it leaves play; the parts
// of each game that react to a death (the save writers, the level driver) listen here, so the
// stat block never reaches for them.
#include <functional>
#include <vector>

#include "platform/core/World.h"

namespace common {

class StatBlock;

class DeathNotices : public engine::WorldSystem {
 public:
  using Listener = std::function<void(StatBlock&)>;

  explicit DeathNotices(engine::World&) {}
  static DeathNotices& of(engine::World& world) { return world.system<DeathNotices>(); }

  void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Listeners hear it in the order they started listening.
  void announce(StatBlock& fighter);

 private:
  std::vector<Listener> listeners_;
};

}  // namespace common
