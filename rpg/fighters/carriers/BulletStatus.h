#pragma once
// The role-playing damage carrier: the shared carrier, hitting the role-playing stat block
// and showing the hit enemy on the shooter's role-playing enemy bar.
#include "common/fighters/carriers/BulletStatusCore.h"

namespace rpg {

class BulletStatus : public common::BulletStatusCore {
 public:
  static constexpr const char* kTypeName = "BulletStatus";

 protected:
  common::StatBlock* statsOf(engine::GameObject& fighter) const override;
  const char* statBlockName() const override { return "Status"; }
  common::EnemyHealthCore* enemyBarOf(engine::GameObject& attacker) const override;
};

}  // namespace rpg
