// "MainScene" with the quests' content, once per quest: the file loads without a line about
// it, the quest's guidance chain is laid out, its first target is shown and stands on the
// ground, and every target of the way can be walked to from the one before.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/player/PlayerTypes.h"
#include "story/player/keys/StoryKeys.h"

using namespace engine;

namespace {

class MainSceneQuestTest : public ::testing::TestWithParam<int> {};

TEST_P(MainSceneQuestTest, TheQuestsWayIsThereAndOnTheGround) {
  World world;
  TypeRegistry types(world.console());
  registerEngineTypes(types);
  story::registerPlayerTypes(types);
  story::registerLevelTypes(types);
  world.system<SceneManager>().setFolder(GAME_SCENES_DIR);
  const int quest = GetParam();
  story::keys::kQuest.set(world.prefs(), quest);
  ASSERT_NE(world.system<SceneManager>().loadSceneNow("MainScene", false), 0);
  world.step();
  EXPECT_EQ(world.console().countContaining("MainScene.json"), 0) << "the scene file has mistakes";
  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  ASSERT_NE(actions, nullptr);
  ASSERT_FALSE(actions->currentTargets.empty());
  GameObject* first = actions->currentTargets[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy()) << "the first target is shown";
  for (std::size_t i = 1; i < actions->currentTargets.size(); ++i)
    EXPECT_FALSE(actions->currentTargets[i]->activeSelf()) << "later targets wait their turn";

  Physics& physics = world.system<Physics>();
  Vec3 from = world.find("Player")->transform().position();
  for (const auto& target : actions->currentTargets) {
    ASSERT_TRUE(target);
    const Vec3 to = target->transform().position();
    SCOPED_TRACE(target->name());
    RaycastHit ground;
    ASSERT_TRUE(physics.raycast(to + Vec3(0, 5, 0), Vec3(0, -1, 0), 10, Physics::kAllLayers, ground,
                                QueryTriggers::Ignore));
    EXPECT_NEAR(ground.point.y, 0, 0.01f) << "it stands on the ground";
    // Nothing solid between one target and the next at waist height.
    EXPECT_FALSE(physics.linecast(from + Vec3(0, 1, 0), to + Vec3(0, 1, 0), Physics::kAllLayers, QueryTriggers::Ignore));
    EXPECT_LT(math::distance(from, to), 40) << "within the quest's own ground";
    from = to;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryQuest, MainSceneQuestTest, ::testing::Range(0, 12));

}  // namespace
