#include "rpg/saves/gates/PickupKey.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rpg/saves/gates/Gate.h"

using namespace engine;

namespace rpg {

void PickupKey::Fields(FieldVisitor& v) { v.field("mainGate", mainGate); }

void PickupKey::OnTriggerEnter(Collider& other) {
  if (taken_ || !other.gameObject().compareTag(common::tags::kPlayer)) return;
  Gate* gate = mainGate ? mainGate->getComponent<Gate>() : nullptr;
  // Without a gate the key is neither marked as taken nor destroyed, so it stays and logs again at
  // the next contact.
  if (!gate) {
    world().console().log(gameObject().name() + ": no gate to count this key for");
    return;
  }
  gate->key += 1;
  taken_ = true;
  world().destroy(gameObject());
}

}  // namespace rpg
