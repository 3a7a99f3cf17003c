#include "rpg/saves/stage/CheckPoint.h"

#include "common/Tags.h"
#include "common/saves/SaveKeys.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rpg/saves/keys/PlayerKeys.h"

using namespace engine;

namespace rpg {

namespace keys = common::keys;

void CheckPoint::Describe(TypeBuilder<CheckPoint>& t) { t.op("SaveData", &CheckPoint::SaveData); }

void CheckPoint::Fields(FieldVisitor& v) { v.field("player", player); }

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(common::tags::kPlayer)) return;
  player = other.gameObject();
  SaveData();
}

void CheckPoint::SaveData() {
  GameObject* p = player.get();
  if (!p) return;
  // The bare marker: no prefix, no slot.
  common::KeyWriter out(common::KeyGroup("", std::nullopt));
  out.setInt(keys::kPreviousSave, keys::kUsedMarker);
  writePosition(out, p->transform().position());
  // The marker and the position are gathered in one writer and reach the preferences together
  // here.
  out.writeTo(world().prefs());
  world().console().log("Saved");
}

}  // namespace rpg
