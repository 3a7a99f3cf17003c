#include "rpg/fighters/skills/HealingSkill.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;

namespace rpg {

void HealingSkill::Fields(FieldVisitor& v) {
  v.field("hpRestore", hpRestore);
  v.field("variance", variance);
  v.field("Popup", Popup);
  v.field("buffs", buffs, kBuffCount);
  v.field("statusAmount", statusAmount);
  v.field("statusDuration", statusDuration);
  v.field("shooterTag", shooterTag);
  v.field("hitEffect", hitEffect);
  v.field("target", target);
}

void HealingSkill::Start() {
  // A BulletStatus on the same object overrides the `target` field.
  if (const auto* carrier = getComponent<BulletStatus>()) target = carrier->shooter;
  ApplyEffect();
}

void HealingSkill::ApplyEffect() {
  Status* status = target ? target->getComponent<Status>() : nullptr;
  if (!status) {
    world().console().log(kNoCaster);
    world().destroy(gameObject());
    return;
  }
  const Vec3 at = target->transform().position();
  // Below 1 the heal and its popup are skipped, but the effect and the buff still apply.
  if (hpRestore >= 1) {
    variance = std::clamp(variance, 1, 100);
    const int spread = world().random().range(100 - variance, 100 + variance);
    // Variance 15 draws a percentage around 100, from 85 up towards 115; at 110, 200 becomes 220.
    // The product is 64-bit to avoid overflow, and the result is stored so that heal and popup
    // agree.
    hpRestore = clampInt(std::int64_t{hpRestore} * spread / 100);
    status->Heal(hpRestore, 0);
    if (GameObject* popup = Popup.get()) {
      GameObject* shown = world().instantiate(*popup, at, transform().rotation());
      if (auto* text = shown ? shown->getComponent<DamagePopup>() : nullptr) text->damage = std::to_string(hpRestore);
    }
  }
  if (GameObject* effect = hitEffect.get()) world().instantiate(*effect, at, effect->transform().rotation());
  if (buffs != buff::None) status->ApplyBuff(static_cast<int>(buffs), statusDuration, statusAmount);
  world().destroy(gameObject());
}

}  // namespace rpg
