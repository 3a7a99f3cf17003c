#pragma once
// The damage carrier of both games: the projectile, slash hit-box or area of an attack. The
// attacker creates it and calls Setting with its own attack values and side; when a fighter
// of the other side enters its trigger it applies the fighter's damage operation, shows the
// popup, creates the hit effect, sends "Flinch" and goes, unless it penetrates.
//
// Sides: a "Player" carrier hits only "Enemy" objects; an "Enemy" carrier hits "Player"
// and "Ally" objects. Every other pair does nothing. A player-side popup stands on the
// fighter hit and is created before the damage (its text is set after); an enemy-side one
// stands where the carrier is and is created after it.
//
// Each game names its stat block for the console and may add a step to a player-side hit
// after the enemy bar is shown.
#include <string>

#include "common/Tags.h"
#include "common/fighters/CombatTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

class StatBlock;

class BulletStatusCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BulletStatusCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Rolls the carrier's damage from the attacker's attack (str for physical carriers, mag
  // for magic ones), its side tag and the attacker. The base roll is drawn first, then the
  // spread.
  void Setting(int str, int mag, const std::string& tag, engine::Ref<engine::GameObject> owner);

  int damage = 10;     // lower bound of the own roll
  int damageMax = 20;  // upper bound, excluded
  int playerAttack = 5;
  int totalDamage = 0;
  int variance = 15;  // spread in percent; kept within 1..100 once the carrier starts
  std::string shooterTag{tags::kPlayer};
  engine::Ref<engine::GameObject> shooter;
  engine::Ref<engine::GameObject> Popup;      // floating text template
  engine::Ref<engine::GameObject> hitEffect;  // optional
  bool flinch = false;
  bool penetrate = false;
  std::string popDamage;  // text of the last hit's popup
  AtkType AttackType = AtkType::Physic;
  Elementala element = Elementala::Normal;

 protected:
  struct Rules {
    const char* statBlockName;  // the game's stat block type, for the console
  };
  explicit BulletStatusCore(Rules rules) : rules_(rules) {}

  // A player-side hit, after the enemy bar and before the popup gets its text.
  virtual void afterEnemyBar(engine::GameObject& /*target*/) {}
  // No popup template is set: the hit goes on without a popup.
  virtual void popupTemplateMissing() {}

 private:
  std::string Strike(engine::GameObject& target, StatBlock* status);
  engine::GameObject* ShowPopup(engine::Vec3 position, const std::string& text);

  Rules rules_;
};

}  // namespace common
