#include "app/autoplay/RpgAutoplayer.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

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

Vec3 level(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

RpgAutoplayer::RpgAutoplayer(engine::World& world, std::string plan) : Autoplayer(world), plan_(std::move(plan)) {}

bool RpgAutoplayer::walkTo(const Sight& sight, Vec3 point, float near) {
  const SeenBody& me = *sight.player;
  const Vec3 to = level(point - me.position);
  const float distance = engine::math::length(to);
  const bool there = distance <= near;
  // The body turns to the view only while the player moves, so the view turns only then:
  // what the player faces stays where the view looks.
  key("w", !there);
  key("left shift", !there && distance > kSprintFrom);
  const float turn = !there && distance > 0.01f ? turnDegrees(me.forward, to) : 0;
  mouseMove({std::clamp(turn / kDegreesPerMouse, -kMostMouse, kMostMouse), 0});
  return there;
}

void RpgAutoplayer::fight(const Sight& sight, const SeenFighter& enemy) {
  if (rolling() || casting()) return;
  const SeenBody& me = *sight.player;
  const Vec3 to = level(enemy.position - me.position);
  const float distance = engine::math::length(to);

  if (sight.playerHealth < kLowHealth && playSeconds() >= nextRoll_) {
    releaseAll();
    note("health is low; rolling away from " + enemy.name);
    key("s", true);
    rollStep_ = 1;
    stepAt_ = playSeconds();
    nextRoll_ = playSeconds() + kRollEvery;
    return;
  }
  const bool near = distance <= kReach;
  if (near && sight.playerMana >= kSkillMana && playSeconds() >= nextCast_) {
    cast(nextSkill_);
    nextSkill_ = (nextSkill_ + 1) % castSlots_;
    return;
  }
  key("w", !near);
  key("left shift", !near && distance > kSprintFrom);
  button("Fire1", near);
  // Attacking turns the body to the view as walking does.
  const float turn = distance > 0.01f ? turnDegrees(me.forward, to) : 0;
  mouseMove({std::clamp(turn / kDegreesPerMouse, -kMostMouse, kMostMouse), 0});
}

void RpgAutoplayer::cast(int slot) {
  releaseAll();
  key(kSkillKeys[std::clamp(slot, 0, static_cast<int>(std::size(kSkillKeys)) - 1)], true);
  castStep_ = 1;
  stepAt_ = playSeconds();
  nextCast_ = playSeconds() + kCastEvery;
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
    note(name + " defeated");
  }
  standing_ = std::move(now);
}

}  // namespace game
