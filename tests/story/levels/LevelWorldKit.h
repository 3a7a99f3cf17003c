#pragma once
// A world that loads the game's own scenes with every type the level world uses, and the
// level world itself loaded for a quest as the level select leaves it.
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "story/levels/LevelTypes.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/stats/StatusC.h"

namespace levelworldtest {

inline void setUpLevelWorld(engine::World& world) {
  engine::TypeRegistry types(world.console());
  engine::registerEngineTypes(types);
  story::registerPlayerTypes(types);
  story::registerLevelTypes(types);
  world.system<engine::SceneManager>().setFolder(GAME_SCENES_DIR);
}

// "MainScene" loaded for `quest` and its first frame run; false when it did not load.
inline bool loadLevelWorld(engine::World& world, int quest) {
  story::keys::kQuest.set(world.prefs(), quest);
  if (world.system<engine::SceneManager>().loadSceneNow("MainScene", false) == 0) return false;
  world.step();
  return true;
}

// Every enemy in play falls (their deaths count as the player's kills would), and the frame
// that removes them runs: for tests of a quest's way, whose success waits for its gang.
inline void defeatTheGang(engine::World& world) {
  for (engine::GameObject* enemy : world.findGameObjectsWithTag("Enemy"))
    if (auto* status = enemy->getComponent<story::StatusC>(); status && !status->dead)
      status->OnDamage(status->health + status->def + 1000, 0);
  world.step();
}

}  // namespace levelworldtest
