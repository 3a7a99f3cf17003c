#include "rpg/saves/stage/GameOver.h"

#include <string>

#include "common/Tags.h"
#include "common/saves/SaveKeys.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/saves/keys/GroupRestore.h"
#include "rpg/saves/spawn/PlayerFollowers.h"

using namespace engine;

namespace rpg {

namespace keys = common::keys;

void GameOver::Describe(TypeBuilder<GameOver>& t) { t.op("LoadData", &GameOver::LoadData); }

void GameOver::Fields(FieldVisitor& v) {
  v.field("delay", delay);
  v.field("player", player);
  v.field("players", players);
  v.field("menu", menu);
  v.field("lastPosition", lastPosition);
  v.field("mainCam", mainCam);
  v.field("oldPlayer", oldPlayer);
}

void GameOver::Start() { startRoutine(ShowBox()); }

Routine GameOver::ShowBox() {
  co_await WaitSeconds{delay};
  menu = true;
  world().input().setCursorLock(CursorLock::None);
}

GameObject* GameOver::retryTemplate() {
  if (players.empty()) return player.get();
  const int id = world().prefs().getInt(common::KeyGroup::temp().key(keys::kTempId));
  if (id >= 0 && static_cast<std::size_t>(id) < players.size()) return players[static_cast<std::size_t>(id)].get();
  world().console().log("GameOver: no template for character " + std::to_string(id) + "; the first comes back");
  return players.front().get();
}

void GameOver::LoadData() {
  oldPlayer = Ref<GameObject>(world().findWithTag(common::tags::kPlayer));
  GameObject* from = oldPlayer ? nullptr : retryTemplate();
  if (!oldPlayer && !from) world().console().log("GameOver: no player template; nobody comes back");
  if (from) {
    const PrefStore& prefs = world().prefs();
    lastPosition = {prefs.getFloat(keys::kPlayerX), prefs.getFloat(keys::kPlayerY) + kRetryLift,
                    prefs.getFloat(keys::kPlayerZ)};
    GameObject* made = world().instantiate(*from, lastPosition, transform().rotation());
    if (made) {
      restoreGroup(*made, Restore::retry());
      pointCameraAt(world(), *made);
      pointMinimapAt(world(), *made);
      pointEnemiesAt(world(), *made);
    }
  }
  world().destroy(gameObject());
}

void GameOver::OnGUI() {
  if (!menu) return;
  auto& gui = world().system<Gui>();
  const auto& screen = world().system<Screen>();
  const float w2 = static_cast<float>(screen.width() / 2), h2 = static_cast<float>(screen.height() / 2);
  gui.box({w2 - 100, h2 - 120, 200, 160}, "Game Over");
  if (gui.button({w2 - 80, h2 - 80, 160, 40}, "Retry")) LoadData();
  if (gui.button({w2 - 80, h2 - 20, 160, 40}, "Quit Game")) {
    mainCam = Ref<GameObject>(world().findWithTag(common::tags::kMainCamera));
    world().destroy(mainCam);
    world().system<SceneManager>().loadScene("Title");
  }
}

}  // namespace rpg
