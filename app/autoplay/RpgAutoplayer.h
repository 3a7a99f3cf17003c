#pragma once
// The hands of a role-playing player, shared by the autoplayer's role-playing plans (the
// arena fight, the road): it walks toward a point (sprinting when far), turning the view with
// the mouse as a player turns the orbit camera; it fights an enemy by walking in and running
// the combo on it with "Fire1", casts a skill with "Fire2" when the mana bar holds enough
// (equipping the skill slots "1" to "3" in turn), and rolls back, away from the enemy it
// faces, with a double tap of "s" when its health runs low. Lines it writes start with the
// plan's name.
#include <map>
#include <string>

#include "app/autoplay/Autoplayer.h"

namespace game {

class RpgAutoplayer : public Autoplayer {
 public:
  int enemiesDefeated() const { return defeated_; }
  int playerDeaths() const { return deaths_; }

 protected:
  RpgAutoplayer(engine::World& world, std::string plan);

  // One frame of the fight with `enemy`: its casts take the first `castSlots_` skill slots in
  // turn.
  void fight(const Sight& sight, const SeenFighter& enemy);
  // Equips the skill slot (0 to 2) and casts it, over the next frames (casting()).
  void cast(int slot);
  // One frame of the walk to `point`; true (the keys let go) once within `near` of it.
  bool walkTo(const Sight& sight, Vec3 point, float near);
  // Go on with a cast or a roll under way, a key at a time; false when none is.
  bool casting();
  bool rolling();
  // Counts the enemies that were seen last frame and are gone now.
  void countFallen(const Sight& sight);
  void note(const std::string& line) { log(plan_ + ": " + line); }

  int defeated_ = 0, deaths_ = 0;
  int castSlots_ = 3;

 private:
  std::string plan_;
  std::map<std::string, int> standing_;  // enemies seen last frame, by name
  int nextSkill_ = 0;    // the skill slot equipped for the next cast
  int castStep_ = 0;     // 0: no cast under way
  int rollStep_ = 0;     // 0: no roll under way
  double stepAt_ = 0;    // play time the cast's or roll's last step was taken
  double nextCast_ = 0;  // play times of the next cast and roll allowed
  double nextRoll_ = 0;
};

}  // namespace game
