#pragma once
// A world that loads the game's own scenes with every type the level world uses, and the
// level world itself loaded for a quest as the level select leaves it.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/RectTransform.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/stats/StatusC.h"

namespace levelworldtest {

inline void setUpLevelWorld(engine::World& world) {
  engine::TypeRegistry types(world.console());
  engine::registerEngineTypes(types);
  engine::registerRenderTypes(types);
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

// "MainScene" loaded for `quest`, its intro taken (the OK button) and half a second played:
// the level driver, or null with a failure when the scene or its driver is missing.
inline story::QuestManager* startQuest(engine::World& world, int quest) {
  if (!loadLevelWorld(world, quest)) {
    ADD_FAILURE() << "MainScene did not load for quest " << quest;
    return nullptr;
  }
  story::QuestManager* driver = story::QuestManager::Instance(world);
  if (!driver) {
    ADD_FAILURE() << "MainScene has no level driver";
    return nullptr;
  }
  driver->StartOk();
  world.runSeconds(0.5f);
  return driver;
}

// A key pressed for one frame and released in the next.
inline void pressKey(engine::World& world, const char* key) {
  world.input().setKey(key, true);
  world.step();
  world.input().setKey(key, false);
  world.step();
}

// Every enemy in play falls (their deaths count as the player's kills would), and the frame
// that removes them runs: for tests of a quest's way, whose success waits for its gang.
inline void defeatTheGang(engine::World& world) {
  for (engine::GameObject* enemy : world.findGameObjectsWithTag("Enemy"))
    if (auto* status = enemy->getComponent<story::StatusC>(); status && !status->dead)
      status->OnDamage(status->health + status->def + 1000, 0);
  world.step();
}

// Presses and releases the pointer on the shown button's centre, which must be the button
// on top there.
inline void tap(engine::World& world, const char* name) {
  engine::GameObject* o = world.find(name);
  ASSERT_NE(o, nullptr) << name << " is shown";
  const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
  const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  ASSERT_EQ(world.system<engine::CanvasEvents>().pressTarget(centre), o->getComponent<engine::Button>())
      << name << " takes the press";
  world.input().setMousePosition(centre);
  world.input().setMouseButton(0, true);
  world.step();
  world.input().setMouseButton(0, false);
  world.step();
}

}  // namespace levelworldtest
