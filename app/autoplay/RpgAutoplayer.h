#pragma once
// The role-playing arena fight played by the autoplayer: it walks (sprinting when far) to
// the nearest enemy standing, turning the view with the mouse as a player turns the orbit
// camera, runs the combo on it by holding "Fire1", casts a skill with "Fire2" when the mana
// bar holds enough (equipping the skill slots "1" to "3" in turn), and rolls back, away from
// the enemy it faces, with a double tap of "s" when its health runs low. It passes when no
// enemy is left standing, and fails when the player dies or the fight outlasts
// kPlaySeconds. It ends with one summary line, also when the run is cut short.
#include <map>
#include <string>

#include "app/autoplay/Autoplayer.h"

namespace game {

class RpgAutoplayer : public Autoplayer {
 public:
  static constexpr double kPlaySeconds = 180;

  explicit RpgAutoplayer(engine::World& world);

  int enemiesDefeated() const { return defeated_; }
  int playerDeaths() const { return deaths_; }

 protected:
  void decide(const Sight& sight) override;
  void summarise() override { summaryLine("cut short"); }

 private:
  void fight(const Sight& sight);
  // Go on with a cast or a roll under way, a key at a time; false when none is.
  bool casting();
  bool rolling();
  void countFallen(const Sight& sight);
  void end(bool passed);
  void summaryLine(const char* outcome);

  bool inArena_ = false;  // the arena, its player and an enemy have been seen
  std::map<std::string, int> standing_;  // enemies seen last frame, by name
  int defeated_ = 0, deaths_ = 0;
  int nextSkill_ = 0;    // the skill slot equipped for the next cast
  int castStep_ = 0;     // 0: no cast under way
  int rollStep_ = 0;     // 0: no roll under way
  double stepAt_ = 0;    // play time the cast's or roll's last step was taken
  double nextCast_ = 0;  // play times of the next cast and roll allowed
  double nextRoll_ = 0;
};

}  // namespace game
