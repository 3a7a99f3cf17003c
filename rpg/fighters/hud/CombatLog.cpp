#include "rpg/fighters/hud/CombatLog.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace rpg {

namespace {
std::string health(int now, int max) { return std::to_string(now) + "/" + std::to_string(max); }
// One decimal, and never "-0.0" for a coordinate a hair below zero.
std::string decimal(float v) {
  float tenths = std::round(v * 10) / 10;
  // -0.04 rounds to negative zero, which equals 0 and is replaced by plain 0 here; the stream
  // would otherwise print the sign.
  if (tenths == 0) tenths = 0;
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << tenths;
  return out.str();
}
std::string place(Vec3 p) { return "(" + decimal(p.x) + ", " + decimal(p.y) + ", " + decimal(p.z) + ")"; }
}  // namespace

void CombatLog::Log(const std::string& line) { world().console().log("[fight] " + line); }

void CombatLog::LateUpdate() {
  // In the order a fight reads: the hits' popups, the fighters that went down, what changed
  // for the others, and who came in.
  std::erase_if(popups_, [](const Ref<DamagePopup>& p) { return !p; });
  for (DamagePopup* p : world().findObjectsOfType<DamagePopup>()) {
    if (std::find(popups_.begin(), popups_.end(), p) != popups_.end()) continue;
    popups_.emplace_back(p);
    Log("popup \"" + p->damage + "\" at " + place(p->transform().position()));
  }
  std::erase_if(fighters_, [this](Seen& seen) {
    const Status* s = seen.status.get();
    if (s && !s->gameObject().destroying()) return false;
    // A fighter still being destroyed can be read, so its last health change is printed before it
    // is reported down. If the Status is already gone, the remembered names have to do.
    if (s) Compare(seen, *s);
    Log(seen.name + " is down" + (seen.deathBody.empty() ? "" : "; " + seen.deathBody + " takes its place"));
    return true;
  });
  // Safe to dereference only because the step above has dropped the entries without a Status.
  for (Seen& seen : fighters_) Compare(seen, *seen.status);
  for (Status* s : world().findObjectsOfType<Status>()) {
    const bool known = std::any_of(fighters_.begin(), fighters_.end(),
                                   [s](const Seen& seen) { return seen.status.get() == s; });
    // Without the check for destruction, a fighter dropped above would enter again in the same
    // pass.
    if (!known && !s->gameObject().destroying()) Watch(*s);
  }
}

void CombatLog::Watch(Status& s) {
  // The values follow the order of Seen's fields; the four numbers are all int, so a swapped pair
  // would still compile.
  Seen seen{Ref<Status>(s), s.gameObject().name(), s.deathBody ? s.deathBody->name() : "", s.level, s.exp,
            s.health, s.maxHealth};
  Log(seen.name + " (" + s.gameObject().tag() + ") enters at level " + std::to_string(s.level) + ", health " +
      health(s.health, s.maxHealth));
  fighters_.push_back(std::move(seen));
}

void CombatLog::Compare(Seen& seen, const Status& now) {
  if (now.health != seen.health || now.maxHealth != seen.maxHealth)
    Log(seen.name + " health " + health(now.health, now.maxHealth));
  if (now.exp != seen.exp || now.level != seen.level)
    Log(seen.name + " experience " + std::to_string(now.exp) + "/" + std::to_string(now.maxExp));
  if (now.level != seen.level) Log(seen.name + " reached level " + std::to_string(now.level));
  seen.level = now.level;
  seen.exp = now.exp;
  seen.health = now.health;
  seen.maxHealth = now.maxHealth;
  seen.deathBody = now.deathBody ? now.deathBody->name() : "";
}

}  // namespace rpg
