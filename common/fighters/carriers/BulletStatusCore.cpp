#include "common/fighters/carriers/BulletStatusCore.h"

#include <cstdint>

#include "common/fighters/Numbers.h"
#include "common/fighters/StatBlock.h"
#include "common/hud/DamagePopupCore.h"
#include "common/hud/EnemyHealthCore.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace common {

void BulletStatusCore::Fields(FieldVisitor& v) {
  v.field("damage", damage);
  v.field("damageMax", damageMax);
  v.field("playerAttack", playerAttack);
  v.field("totalDamage", totalDamage);
  v.field("variance", variance);
  v.field("shooterTag", shooterTag);
  v.field("shooter", shooter);
  v.field("Popup", Popup);
  v.field("hitEffect", hitEffect);
  v.field("flinch", flinch);
  v.field("penetrate", penetrate);
  v.field("popDamage", popDamage);
  v.field("AttackType", AttackType, kAtkTypeCount);
  v.field("element", element, kElementCount);
}

void BulletStatusCore::Start() {
  // Setting, called before this, rolls with the value as configured.
  if (variance >= 100) variance = 100;
  if (variance <= 1) variance = 1;
}

void BulletStatusCore::Setting(int str, int mag, const std::string& tag, Ref<GameObject> owner) {
  shooterTag = tag;
  shooter = owner;
  playerAttack = AttackType == AtkType::Physic ? str : mag;
  Random& random = world().random();
  const int base = random.range(damage, damageMax);
  const int spread = random.range(clampInt(100 - std::int64_t{variance}), clampInt(100 + std::int64_t{variance}));
  // The product is taken in 64 bits and clamped afterwards, so large attack values do not wrap. A
  // base roll of 14, an attack of 5 and a spread of 90 give 90 * 19 / 100 = 17, the fraction being
  // dropped.
  totalDamage = clampInt(std::int64_t{spread} * (std::int64_t{base} + playerAttack) / 100);
}

std::string BulletStatusCore::Strike(GameObject& target, StatBlock* status) {
  if (!status) {
    world().console().log(target.name() + " has no " + rules_.statBlockName + ": the hit deals no damage");
    return {};
  }
  const int el = static_cast<int>(element);
  const auto text = AttackType == AtkType::Physic ? status->OnDamage(totalDamage, el)
                                                  : status->OnMagicDamage(totalDamage, el);
  return text.value_or(std::string{});
}

GameObject* BulletStatusCore::ShowPopup(Vec3 position, const std::string& text) {
  GameObject* popup = Popup.get();
  if (!popup) {
    popupTemplateMissing();
    return nullptr;
  }
  GameObject* shown = world().instantiate(*popup, position, transform().rotation());
  if (auto* p = shown ? shown->getComponent<DamagePopupCore>() : nullptr) p->damage = text;
  return shown;
}

void BulletStatusCore::OnTriggerEnter(Collider& other) {
  GameObject& target = other.gameObject();
  // Taken before the damage: a killing hit schedules the fighter's removal, after which its
  // components can no longer be looked up, but the enemy bar must still show it.
  StatBlock* status = target.getComponent<StatBlock>();
  if (shooterTag == tags::kPlayer && target.compareTag(tags::kEnemy)) {
    Ref<GameObject> popup(ShowPopup(target.transform().position(), {}));
    popDamage = Strike(target, status);
    EnemyHealthCore* bar = shooter ? shooter->getComponent<EnemyHealthCore>() : nullptr;
    if (bar && status) bar->GetHP(status->maxHealth, Ref<GameObject>(target), target.name());
    afterEnemyBar(target);
    if (auto* p = popup ? popup->getComponent<DamagePopupCore>() : nullptr) p->damage = popDamage;
  } else if (shooterTag == tags::kEnemy && (target.compareTag(tags::kPlayer) || target.compareTag(tags::kAlly))) {
    popDamage = Strike(target, status);
    ShowPopup(transform().position(), popDamage);
  } else {
    return;
  }
  if (GameObject* effect = hitEffect.get())
    world().instantiate(*effect, transform().position(), transform().rotation());
  if (flinch) {
    const Vec3 direction = math::normalized(target.transform().position() - transform().position());
    target.sendMessage("Flinch", OpArg{direction});
  }
  if (!penetrate) world().destroy(gameObject());
}

}  // namespace common
