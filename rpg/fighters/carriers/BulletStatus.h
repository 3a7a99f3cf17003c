#pragma once
// A damage carrier: the projectile, slash hit-box or area of an attack. The attacker
// creates it and calls Setting with its own attack values and side; when a fighter of the
// other side enters its trigger it applies the fighter's damage operation, shows the
// popup, creates the hit effect, sends "Flinch" and goes, unless it penetrates.
//
// Sides: a "Player" carrier hits only "Enemy" objects; an "Enemy" carrier hits "Player"
// and "Ally" objects. Every other pair does nothing.
#include <string>

#include "common/Tags.h"
#include "common/fighters/CombatTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class Status;

class BulletStatus : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BulletStatus";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Rolls the carrier's damage from the attacker's attack (str for physical carriers, mag
  // for magic ones), its side tag and the attacker.
  void Setting(int str, int mag, const std::string& tag, engine::Ref<engine::GameObject> owner);

  int damage = 10;     // lower bound of the own roll
  int damageMax = 20;  // upper bound, excluded
  int playerAttack = 5;
  int totalDamage = 0;
  int variance = 15;  // spread in percent
  std::string shooterTag{common::tags::kPlayer};
  engine::Ref<engine::GameObject> shooter;
  engine::Ref<engine::GameObject> Popup;      // floating text template
  engine::Ref<engine::GameObject> hitEffect;  // optional
  bool flinch = false;
  bool penetrate = false;
  std::string popDamage;  // text of the last hit's popup
  common::AtkType AttackType = common::AtkType::Physic;
  common::Elementala element = common::Elementala::Normal;

 private:
  std::string Strike(engine::GameObject& target, Status* status);
  engine::GameObject* ShowPopup(engine::Vec3 position, const std::string& text);
};

}  // namespace rpg
