#include "app/autoplay/ArenaAutoplayer.h"

#include <algorithm>
#include <cstdio>

namespace game {

ArenaAutoplayer::ArenaAutoplayer(engine::World& world) : RpgAutoplayer(world, "arena") {}

void ArenaAutoplayer::decide(const Sight& sight) {
  if (playSeconds() > kPlaySeconds) {
    note("the fight is taking too long; giving it up");
    end(false);
    return;
  }
  const bool alive = sight.scene == kArena && sight.player && sight.playerHealth > 0;
  if (!inArena_) {
    // The fighters' bars fill as they start: a frame may show the player before any enemy.
    inArena_ = alive && !sight.enemies.empty();
    if (!inArena_) return;
    note("the fight begins");
  }
  if (!alive) {
    ++deaths_;
    note("the player has fallen");
    end(false);
    return;
  }
  countFallen(sight);
  if (sight.enemies.empty()) {
    end(true);
    return;
  }
  const Vec3 me = sight.player->position;
  const auto nearest = std::min_element(sight.enemies.begin(), sight.enemies.end(), [&](const auto& a, const auto& b) {
    return engine::math::length(a.position - me) < engine::math::length(b.position - me);
  });
  fight(sight, *nearest);
}

void ArenaAutoplayer::end(bool passed) {
  summaryLine(passed ? "passed" : "failed");
  finish(!passed);
}

void ArenaAutoplayer::summaryLine(const char* outcome) {
  char line[160];
  std::snprintf(line, sizeof line, "%s, play time %.1f s, real time %.1f s, enemies defeated %d, player deaths %d",
                outcome, playSeconds(), realSeconds(), defeated_, deaths_);
  note(line);
}

}  // namespace game
