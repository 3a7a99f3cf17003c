#include "rpg/saves/stage/StageStart.h"

#include "common/Tags.h"
#include "common/saves/SaveKeys.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/saves/keys/GroupRestore.h"
#include "rpg/saves/keys/PlayerKeys.h"
#include "rpg/saves/spawn/PlayerFollowers.h"

using namespace engine;

namespace rpg {

namespace keys = common::keys;

void StageStart::Describe(TypeBuilder<StageStart>& t) {
  t.order(kStartOrder).op("SaveData", &StageStart::SaveData).op("LoadGame", &StageStart::LoadGame);
}

void StageStart::Fields(FieldVisitor& v) {
  v.field("player", player);
  v.field("tip", tip);
  v.field("show", show);
}

void StageStart::Start() {
  // A player already assigned to the field is kept; the tag search only fills an empty one.
  if (!player) player = Ref<GameObject>(world().findWithTag(common::tags::kPlayer));
  if (world().prefs().getInt(keys::kLoadgame) == keys::kLoadRequest) LoadGame();
  else SaveData();
  show = true;
}

void StageStart::SaveData() {
  GameObject* p = player.get();
  if (!p) {
    world().console().log("StageStart: no player; the stage snapshot is not taken");
    return;
  }
  stageGroup(PlayerParts::of(*p), p->transform().position()).writeTo(world().prefs());
  world().console().log("Saved");
}

void StageStart::LoadGame() {
  GameObject* p = player.get();
  if (!p) {
    world().console().log("StageStart: no player; the stage snapshot is not restored");
    return;
  }
  // A failed restore ends here, so the enemies keep their targets and "Loaded" is not logged.
  if (!restoreGroup(*p, Restore::stage())) return;
  pointEnemiesAt(world(), *p);
  world().console().log("Loaded");
}

void StageStart::OnGUI() {
  if (!show) return;
  const float w = static_cast<float>(world().system<Screen>().width());
  // The offset of 320 is the 300 width plus a 20 pixel margin: on a 1280 wide screen it spans 960
  // to 1260.
  world().system<Gui>().drawTexture({w - 320, 5, 300, 204}, tip);
}

}  // namespace rpg
