#include "common/fighters/carriers/CarrierChildCore.h"

#include "common/fighters/carriers/BulletStatusCore.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void CarrierChildCore::Fields(FieldVisitor& v) { v.field("master", master); }

void CarrierChildCore::Start() {
  const BulletStatusCore* from = master ? master->getComponent<BulletStatusCore>() : nullptr;
  auto* to = getComponent<BulletStatusCore>();
  if (!from || !to) {
    world().console().log(gameObject().name() + ": " + type().name + " needs a master carrier and a " +
                          rules_.carrierName + " of its own");
    return;
  }
  to->totalDamage = from->totalDamage;
  to->shooterTag = from->shooterTag;
}

}  // namespace common
