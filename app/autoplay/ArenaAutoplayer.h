#pragma once
// The role-playing arena fight played by the autoplayer ("ArenaDemo"): it fights the nearest
// enemy standing until none is left. It passes when no enemy is left standing, and fails
// when the player dies or the fight outlasts kPlaySeconds. It ends with one summary line.
#include <string_view>

#include "app/autoplay/RpgAutoplayer.h"

namespace game {

class ArenaAutoplayer : public RpgAutoplayer {
 public:
  static constexpr double kPlaySeconds = 180;
  static constexpr std::string_view kArena = "ArenaDemo";

  explicit ArenaAutoplayer(engine::World& world);

 protected:
  void decide(const Sight& sight) override;
  void summarise() override { summaryLine("cut short"); }

 private:
  void end(bool passed);
  void summaryLine(const char* outcome);

  bool inArena_ = false;  // the arena, its player and an enemy have been seen
};

}  // namespace game
