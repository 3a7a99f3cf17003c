/*
 * Copies damage and side from the master's BulletStatus to the one on its own object. This happens
 * once, at start, so the master needs its final values by then; later changes do not reach the
 * child.
 */
#include "rpg/fighters/carriers/BulletChildGetDamage.h"

#include "platform/core/World.h"
#include "rpg/fighters/carriers/BulletStatus.h"

using namespace engine;

namespace rpg {

void BulletChildGetDamage::Fields(FieldVisitor& v) { v.field("master", master); }

void BulletChildGetDamage::Start() {
  const BulletStatus* from = master ? master->getComponent<BulletStatus>() : nullptr;
  auto* to = getComponent<BulletStatus>();
  if (!from || !to) {
    world().console().log(gameObject().name() + ": BulletChildGetDamage needs a master carrier and a BulletStatus of its own");
    return;
  }
  to->totalDamage = from->totalDamage;
  to->shooterTag = from->shooterTag;
}

}  // namespace rpg
