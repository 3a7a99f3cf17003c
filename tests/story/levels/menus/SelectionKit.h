#pragma once
// The character selection scene, loaded from its file with every type registered, and what
// its tests look at: panels, buttons, bars and keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioLog.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/menus/gameplay.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/rig/SelectedCharacter.h"

namespace selection_test {

inline constexpr const char* kScene = "CharacterSelect";

class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() {
    engine::TypeRegistry types(world.console());
    engine::registerEngineTypes(types);
    story::registerLevelTypes(types);
    scenes().setFolder(GAME_SCENES_DIR);
  }

  // Loads the scene with the keys as given, lets it start and finds the screen; the sounds
  // played before are forgotten.
  void load(int totalScore = 0, int car1 = 0, int car2 = 0) {
    engine::PrefStore& prefs = world.prefs();
    story::keys::kTotalScore.set(prefs, totalScore);
    story::keys::kCar1.set(prefs, car1);
    story::keys::kCar2.set(prefs, car2);
    world.system<engine::AudioLog>().clear();
    loadOnly();
    world.step();
  }
  // Loads without starting: the start hooks run at the next frame.
  void loadOnly() {
    ASSERT_NE(scenes().loadSceneNow(kScene, false), 0);
    engine::GameObject* o = world.find("Selection");
    ASSERT_NE(o, nullptr);
    screen = o->getComponent<story::gameplay>();
    ASSERT_NE(screen, nullptr);
  }

  engine::SceneManager& scenes() { return world.system<engine::SceneManager>(); }
  int count() { return world.system<story::SelectedCharacter>().count; }
  int totalScore() { return story::keys::kTotalScore.get(world.prefs()); }
  int car(int n) { return (n == 1 ? story::keys::kCar1 : story::keys::kCar2).get(world.prefs()); }
  int played(const char* clip) { return world.system<engine::AudioLog>().count(clip); }

  bool canvasShown(const char* name) const {
    engine::GameObject* o = world.find(name);
    return o && o->getComponent<engine::Canvas>()->enabled();
  }
  bool active(const char* name) const {
    engine::GameObject* o = world.find(name);
    return o && o->activeInHierarchy();
  }
  std::string text(const char* name) const { return world.find(name)->getComponent<engine::Text>()->text; }
  float fill(const char* bar) const { return world.find(bar)->getComponent<engine::Image>()->fillAmount(); }

  // Steps through the characters with next until `n` is shown.
  void showCharacter(int n) {
    for (int i = 0; i < n; ++i) screen->nextteam();
  }

  engine::World world;
  story::gameplay* screen = nullptr;
};

}  // namespace selection_test
