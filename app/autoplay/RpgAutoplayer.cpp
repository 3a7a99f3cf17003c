#include "app/autoplay/RpgAutoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr std::string_view kArena = "ArenaDemo";
constexpr float kReach = 3;           // the combo's slashes fly about five units; closer is sure
constexpr float kSprintFrom = 10;     // farther than this the player sprints
constexpr float kDegreesPerMouse = 5;  // the orbit camera turns about this much per mouse unit
constexpr float kMostMouse = 3;       // a mouse flick no faster than this per frame
constexpr float kLowHealth = 0.3f;    // below this the player rolls away
constexpr double kRollEvery = 3;      // seconds between rolls: stamina comes back meanwhile
constexpr double kSecondTap = 0.2;    // inside the double tap's window of 0.1 .. 0.4 s
constexpr float kSkillMana = 0.3f;    // the mana bar a cast waits for
constexpr double kCastEvery = 4;      // seconds between casts
constexpr double kCastSeconds = 1.2;  // the combo waits this long for a cast to go out
constexpr const char* kSkillKeys[] = {"1", "2", "3"};

}  // namespace

RpgAutoplayer::RpgAutoplayer(engine::World& world) : Autoplayer(world) {}

void RpgAutoplayer::decide(const Sight& sight) {
  if (playSeconds() > kPlaySeconds) {
    log("the fight is taking too long; giving it up");
    end(false);
    return;
  }
  const bool alive = sight.scene == kArena && sight.player && sight.playerHealth > 0;
  if (!inArena_) {
    // The fighters' bars fill as they start: a frame may show the player before any enemy.
    inArena_ = alive && !sight.enemies.empty();
    if (!inArena_) return;
    log("arena: the fight begins");
  }
  if (!alive) {
    ++deaths_;
    log("arena: the player has fallen");
    end(false);
    return;
  }
  countFallen(sight);
  if (sight.enemies.empty()) {
    end(true);
    return;
  }
  fight(sight);
}

void RpgAutoplayer::fight(const Sight& sight) {
  if (rolling() || casting()) return;
  const SeenBody& me = *sight.player;
  const auto nearest = std::min_element(sight.enemies.begin(), sight.enemies.end(), [&](const auto& a, const auto& b) {
    return engine::math::length(a.position - me.position) < engine::math::length(b.position - me.position);
  });
  Vec3 to = nearest->position - me.position;
  to.y = 0;
  const float distance = engine::math::length(to);

  if (sight.playerHealth < kLowHealth && playSeconds() >= nextRoll_) {
    releaseAll();
    log("arena: health is low; rolling away from " + nearest->name);
    key("s", true);
    rollStep_ = 1;
    stepAt_ = playSeconds();
    nextRoll_ = playSeconds() + kRollEvery;
    return;
  }
  if (distance <= kReach && sight.playerMana >= kSkillMana && playSeconds() >= nextCast_) {
    releaseAll();
    key(kSkillKeys[nextSkill_], true);
    nextSkill_ = (nextSkill_ + 1) % static_cast<int>(std::size(kSkillKeys));
    castStep_ = 1;
    stepAt_ = playSeconds();
    nextCast_ = playSeconds() + kCastEvery;
    return;
  }

  // The body turns to the view only while the player moves or attacks, so the view turns
  // only then: what the player faces stays where the view looks.
  const bool near = distance <= kReach;
  key("w", !near);
  key("left shift", !near && distance > kSprintFrom);
  button("Fire1", near);
  const float turn = distance > 0.01f ? turnDegrees(me.forward, to) : 0;
  mouseMove({std::clamp(turn / kDegreesPerMouse, -kMostMouse, kMostMouse), 0});
}

bool RpgAutoplayer::casting() {
  if (castStep_ == 0) return false;
  // Equip, then press "Fire2" for one frame, then let the cast go out before the combo.
  if (castStep_ == 1) {
    for (const char* k : kSkillKeys) key(k, false);
    button("Fire2", true);
    castStep_ = 2;
  } else if (castStep_ == 2) {
    button("Fire2", false);
    castStep_ = 3;
    stepAt_ = playSeconds();
  } else if (playSeconds() - stepAt_ >= kCastSeconds) {
    castStep_ = 0;
  }
  return true;
}

bool RpgAutoplayer::rolling() {
  if (rollStep_ == 0) return false;
  // Two taps of "s" a fifth of a second apart roll the player back.
  if (rollStep_ == 1) {
    key("s", false);
    rollStep_ = 2;
  } else if (rollStep_ == 2) {
    if (playSeconds() - stepAt_ >= kSecondTap) {
      key("s", true);
      rollStep_ = 3;
    }
  } else {
    key("s", false);
    rollStep_ = 0;
  }
  return true;
}

void RpgAutoplayer::countFallen(const Sight& sight) {
  std::map<std::string, int> now;
  for (const SeenFighter& enemy : sight.enemies) ++now[enemy.name];
  for (const auto& [name, count] : standing_) {
    const auto it = now.find(name);
    const int fallen = count - (it == now.end() ? 0 : it->second);
    if (fallen <= 0) continue;
    defeated_ += fallen;
    log("arena: " + name + " defeated");
  }
  standing_ = std::move(now);
}

void RpgAutoplayer::end(bool passed) {
  summaryLine(passed ? "passed" : "failed");
  finish(!passed);
}

void RpgAutoplayer::summaryLine(const char* outcome) {
  char line[160];
  std::snprintf(line, sizeof line, "arena: %s, play time %.1f s, real time %.1f s, enemies defeated %d, player deaths %d",
                outcome, playSeconds(), realSeconds(), defeated_, deaths_);
  log(line);
}

}  // namespace game
