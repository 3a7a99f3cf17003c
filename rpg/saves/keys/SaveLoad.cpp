#include "rpg/saves/keys/SaveLoad.h"

#include <string>

#include "common/Tags.h"
#include "common/saves/SaveKeys.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/saves/keys/GroupRestore.h"
#include "rpg/saves/keys/PlayerKeys.h"
#include "rpg/saves/spawn/PlayerFollowers.h"

using namespace engine;

namespace rpg {

namespace keys = common::keys;

void SaveLoad::Describe(TypeBuilder<SaveLoad>& t) {
  t.order(kStartOrder)
      .op("OnOffMenu", &SaveLoad::OnOffMenu)
      .op("SaveData", &SaveLoad::SaveData)
      .op("LoadData", &SaveLoad::LoadData)
      .op("LoadGame", &SaveLoad::LoadGame);
}

void SaveLoad::Fields(FieldVisitor& v) {
  v.field("autoLoad", autoLoad);
  v.field("player", player);
  v.field("menu", menu);
  v.field("lastPosition", lastPosition);
  v.field("saveSlot", saveSlot);
}

GameObject* SaveLoad::currentPlayer() {
  // A retry replaces the player object; the menu goes on with the new one.
  if (!player) player = Ref<GameObject>(world().findWithTag(common::tags::kPlayer));
  return player.get();
}

bool SaveLoad::slotInRange() const {
  if (saveSlot >= 0 && saveSlot < kSlots) return true;
  world().console().log("SaveLoad: save slot " + std::to_string(saveSlot) + " is not 0 to 2; nothing is saved or loaded");
  return false;
}

void SaveLoad::Start() {
  currentPlayer();
  PrefStore& prefs = world().prefs();
  saveSlot = prefs.getInt(keys::kSaveSlot);
  if (prefs.getInt(keys::kLoadgame) != keys::kLoadRequest && !autoLoad) return;
  LoadGame();
  if (!autoLoad) prefs.setInt(keys::kLoadgame, 0);
}

void SaveLoad::Update() {
  if (world().input().getKeyDown("escape")) OnOffMenu();
}

void SaveLoad::OnOffMenu() {
  if (menu) {
    menu = false;
    closeRpgWindow(world());
  } else if (openRpgWindow(world())) {
    menu = true;
  }
}

void SaveLoad::SaveData() {
  GameObject* p = currentPlayer();
  if (!p || !slotInRange()) {
    if (!p) world().console().log("SaveLoad: no player; nothing is saved");
    return;
  }
  slotGroup(PlayerParts::of(*p), saveSlot, p->transform().position()).writeTo(world().prefs());
  world().console().log("Saved");
}

void SaveLoad::LoadData() {
  GameObject* p = world().findWithTag(common::tags::kPlayer);
  if (!p) {
    world().console().log("SaveLoad: no player; nothing is loaded");
    return;
  }
  const Restore how = Restore::slotLoad(saveSlot);
  if (!slotInRange() || !groupWritten(world(), how)) return;
  const PrefStore& prefs = world().prefs();
  lastPosition = {prefs.getFloat(keys::kPlayerX), prefs.getFloat(keys::kPlayerY), prefs.getFloat(keys::kPlayerZ)};
  p->transform().setPosition(lastPosition);
  restoreGroup(*p, how);
  pointMinimapAt(world(), *p);
  pointEnemiesAt(world(), *p);
  player = *p;
}

void SaveLoad::LoadGame() {
  GameObject* p = currentPlayer();
  if (!p) {
    world().console().log("SaveLoad: no player; nothing is loaded");
    return;
  }
  if (!slotInRange() || !restoreGroup(*p, Restore::slotStart(saveSlot))) return;
  world().console().log("Loaded");
}

void SaveLoad::OnGUI() {
  if (!menu) return;
  auto& gui = world().system<Gui>();
  const float half = static_cast<float>(world().system<Screen>().width() / 2);
  gui.box({half - 110, 230, 220, 220}, "Menu");
  if (gui.button({half - 45, 285, 90, 40}, "Save Game")) {
    SaveData();
    OnOffMenu();
  }
  if (gui.button({half - 45, 335, 90, 40}, "Load Game")) {
    LoadData();
    OnOffMenu();
  }
  if (gui.button({half - 45, 385, 90, 40}, "Quit Game")) {
    world().destroy(Ref<GameObject>(world().findWithTag(common::tags::kMainCamera)));
    if (GameObject* p = currentPlayer()) world().destroy(*p);
    menu = false;
    world().time().setTimeScale(1);
    world().system<SceneManager>().loadScene("Title");
  }
  if (gui.button({half + 55, 235, 30, 30}, "X")) OnOffMenu();
}

}  // namespace rpg
