// "MainScene" with the quests' content, once per quest: the file loads without a line about
// it, the quest's guidance chain is laid out, its first target is shown and stands on the
// ground, and every target of the way can be walked to from the one before. The level
// actions find every scene object the quest's start and its first zone use, and the car
// stands still on its four wheels at the quest's spawn point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/VehicleBody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/props/arrow.h"
#include "story/player/PlayerTypes.h"
#include "story/player/keys/StoryKeys.h"

using namespace engine;

namespace {

class MainSceneQuestTest : public ::testing::TestWithParam<int> {};

// The console lines of a level action that missed a scene object or a quest's list entry.
std::string actionMisses(World& world) {
  static const char* const kMisses[] = {
      "is not set in the scene", "has no entry in", "No car or car position", "No vehicle camera",
      "No car exit point", "No ChangePlayer", "No hand IK", "No football", "No UsefulFunctions",
  };
  std::string found;
  for (const std::string& line : world.console().lines())
    for (const char* miss : kMisses)
      if (line.find(miss) != std::string::npos) {
        found += line + "\n";
        break;
      }
  return found;
}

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

TEST_P(MainSceneQuestTest, TheQuestsStartFindsItsActionObjects) {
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
  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  ASSERT_NE(actions, nullptr);
  ASSERT_EQ(actions->vehiclePosition.size(), 12u);
  ASSERT_TRUE(actions->mainVehicle && actions->vehiclePosition[static_cast<std::size_t>(quest)]);
  const Vec3 spawn = actions->vehiclePosition[static_cast<std::size_t>(quest)]->transform().position();
  // Through the quest's intro the car stands on its wheels at the spawn point: it neither
  // drops onto them nor is thrown off them.
  float stray = 0;
  for (int frame = 0; frame < 312; ++frame) {
    world.step();
    stray = std::max(stray, math::distance(actions->mainVehicle->transform().position(), spawn));
  }
  EXPECT_LT(stray, 0.02f);
  EXPECT_EQ(actions->mainVehicle->getComponent<VehicleBody>()->wheelsOnGround(), 4);
  EXPECT_EQ(actions->currentTargetIndex, 0) << "the parked car sets off no zone";
  EXPECT_EQ(world.console().countContaining("MainScene.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(actionMisses(world), "") << "the quest's start steps miss nothing";

  ASSERT_FALSE(actions->currentTargets.empty());
  GameObject* first = actions->currentTargets[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy()) << "the first target is shown";
  EXPECT_EQ(world.console().count("arrow target 0: " + first->name()), 1);
  auto* arrow = world.findWithTag("arrow")->getComponent<story::arrow>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->target.get(), first) << "the objective arrow points at it";

  // The player walks into the first zone: its action finds its objects too.
  world.find("Player")->transform().setPosition(first->transform().position());
  world.runSeconds(0.5f);
  EXPECT_EQ(actionMisses(world), "") << "the first zone's action misses nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryQuest, MainSceneQuestTest, ::testing::Range(0, 12));

}  // namespace
