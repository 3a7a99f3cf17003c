#pragma once
// Where fighters announce their deaths, the one way a death is told. A stat block announces
// its death while the fighter is still whole (its object, its bag, its quest log), just
// before it leaves play. The chosen game's save writer listens for as long as the world
// lasts; the story level driver listens from its start for as long as it is in play (a
// listener bound to an owner is dropped once the owner is destroyed or on its way out). So
// the stat block never reaches for the parts that react.
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace common {

class StatBlock;

class DeathNotices : public engine::WorldSystem {
 public:
  using Listener = std::function<void(StatBlock&)>;

  explicit DeathNotices(engine::World&) {}
  static DeathNotices& of(engine::World& world) { return world.system<DeathNotices>(); }

  // For as long as the world lasts.
  void listen(Listener listener);
  // For as long as `owner` is in play.
  void listen(engine::Component& owner, Listener listener);
  // Listeners hear it in the order they started listening.
  void announce(StatBlock& fighter);

 private:
  struct Entry {
    Listener hear;
    bool bound = false;
    engine::Ref<engine::Component> owner;
    bool gone() const;
  };
  void dropGone();

  std::vector<Entry> listeners_;
  int announcing_ = 0;
};

}  // namespace common
