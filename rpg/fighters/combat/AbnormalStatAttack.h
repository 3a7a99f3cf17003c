#pragma once
// Rides on a damage carrier beside its BulletStatus and tries to inflict an abnormal state
// on each fighter of the other side that the carrier touches: `chance` percent, then the
// fighter's own resistance roll. Enemy carriers affect the player only, never allies. It
// does nothing to the carrier itself.
#include <string>

#include "common/Tags.h"
#include "common/fighters/CombatTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class AbnormalStatAttack : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AbnormalStatAttack";
  static void Describe(engine::TypeBuilder<AbnormalStatAttack>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void InflictAbnormalStats(engine::Ref<engine::GameObject> target);

  common::AbStat inflictStatus = common::AbStat::Poison;
  int chance = 100;  // percent
  float statusDuration = 5.5f;
  std::string shooterTag{common::tags::kPlayer};  // the carrier's side once it starts
};

}  // namespace rpg
