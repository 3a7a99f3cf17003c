// The story field scene played by its input script with the game's registration: the zone's
// camera and instruction, the gang waking, chasing and punching, the big enemy shooting, the
// cat following and fighting, the walker on its loop and the runner at its goal, the blast
// knocking the gang down and restoring it, and the ball smashing the traffic car. The AI
// and the walkers write no console lines of their own, so their steps are read from their
// state each frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "common/ai/AIStates.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/ScriptedInput.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/packages/Joysticks.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Text.h"
#include "story/player/ai/AIfriendC.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/ai/AIsetC_ForBigEnemy.h"
#include "story/player/ai/chasing.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

float flatDistance(const GameObject& a, const GameObject& b) {
  Vec3 d = a.transform().position() - b.transform().position();
  d.y = 0;
  return math::length(d);
}

class StoryFieldSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    story::chasing::lastpoint = 0;
    game::setUpWorld(world, game::GameMode::Story);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    ASSERT_NE(scenes.loadSceneNow("StoryFieldTest", false), 0);
    auto script = ScriptedInput::fromFile(std::string(GAME_SCENES_DIR) + "/StoryFieldTest.input", world.console());
    script->setJoystickHandler([this](std::string_view name, Vec2 axes) { Joysticks::of(world).setAxes(name, axes.x, axes.y); });
    world.input().addSource(std::move(script));
    for (GameObject* o : world.allObjects())
      if (!o->isTemplate() && o->getComponent<story::AIsetC>()) gang.push_back(o);
  }
  GameObject& named(std::string_view name) const {
    for (GameObject* o : world.allObjects())
      if (!o->isTemplate() && !o->destroying() && o->name() == name) return *o;
    throw std::runtime_error("no object " + std::string(name));
  }
  int count(std::string_view name) const {
    int n = 0;
    for (GameObject* o : world.allObjects())
      if (!o->isTemplate() && !o->destroying() && o->name() == name) ++n;
    return n;
  }
  void runTo(std::int64_t frame) {
    while (world.time().frameCount() < frame) step();
  }
  // One frame, and what the characters did in it.
  void step() {
    world.step();
    for (std::size_t i = 0; i < gang.size(); ++i) {
      auto* ai = gang[i]->getComponent<story::AIsetC>();
      if (!gang[i]->activeSelf()) continue;
      if (ai->followState == common::AIState::Moving) gangWoke[i] = true;
      if (ai->attacking) gangPunched[i] = true;
    }
    auto* big = named("BigEnemy").getComponent<story::AIsetC_ForBigEnemy>();
    if (big->attacking && flatDistance(named("BigEnemy"), named("Player")) > story::AIsetC_ForBigEnemy::kMeleeReach)
      bigShotFromAfar = true;
    bigShots = std::max(bigShots, count("BigShot(Clone)"));
    catBites = std::max(catBites, count("CatBite(Clone)"));
    gangPunches = std::max(gangPunches, count("GangPunch(Clone)"));
    auto* walker = named("Walker").getComponent<story::chasing>();
    if (walker->waypointNum != lastWaypoint) {
      waypointsVisited.push_back(walker->waypointNum);
      lastWaypoint = walker->waypointNum;
    }
  }

  World world;
  std::vector<GameObject*> gang;
  bool gangWoke[3] = {false, false, false};
  bool gangPunched[3] = {false, false, false};
  bool bigShotFromAfar = false;
  int bigShots = 0, catBites = 0, gangPunches = 0;
  int lastWaypoint = 0;
  std::vector<int> waypointsVisited;
};

TEST_F(StoryFieldSceneTest, TheScriptPlaysTheField) {
  ASSERT_EQ(gang.size(), 3u);
  GameObject& player = named("Player");
  auto* health = player.getComponent<story::StatusC>();
  GameObject& cat = named("Cat");

  step();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(gangWoke[i]) << "the gang sleeps at the start";

  // The zone: its camera shows the big enemy and the HUD goes, then the instruction opens.
  runTo(160);
  EXPECT_TRUE(named("EnemyCamera").activeSelf());
  EXPECT_FALSE(named("MainCamera").activeSelf());
  EXPECT_FALSE(named("HudCanvas").activeSelf());
  runTo(299);
  EXPECT_TRUE(named("MainCamera").activeSelf());
  ASSERT_TRUE(named("EnemyInstruction").activeSelf());
  EXPECT_EQ(named("InstructionText").getComponent<Text>()->text, "Kill Leader To Jump To Next Level");
  runTo(303);
  EXPECT_FALSE(named("EnemyInstruction").activeSelf());
  EXPECT_TRUE(named("HudCanvas").activeSelf());

  // The gang woke, came and punched; the big enemy shot from afar; the cat followed and bit.
  runTo(479);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(gangWoke[i]);
    EXPECT_TRUE(gangPunched[i]);
    EXPECT_LT(flatDistance(*gang[i], player), 4);
  }
  EXPECT_GT(gangPunches, 0);
  EXPECT_LT(health->health, health->maxHealth);
  EXPECT_TRUE(bigShotFromAfar);
  EXPECT_GT(bigShots, 0);
  EXPECT_GT(catBites, 0);
  EXPECT_LT(flatDistance(cat, player), 15);

  // The blast: the gang lies as ragdolls, then stands again and chases.
  runTo(490);
  for (GameObject* g : gang) EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(count("BadGuyRagdoll(Clone)"), 2);
  EXPECT_EQ(count("BadGirlRagdoll(Clone)"), 1);

  // The ball: out of the robot, rolled forward into the traffic car.
  runTo(900);
  EXPECT_TRUE(named("Ball").activeSelf());
  EXPECT_FALSE(player.activeSelf());
  EXPECT_FALSE(named("Suv_Blue").activeSelf());
  EXPECT_EQ(count("SuvWreck(Clone)"), 1);
  // Ball mode finds the blast beside the transformation and in the scene.
  EXPECT_EQ(world.console().countContaining("no area blast"), 0);

  runTo(1000);  // 8.5 s after the blast
  EXPECT_EQ(count("BadGuyRagdoll(Clone)"), 0);
  for (GameObject* g : gang) {
    EXPECT_TRUE(g->activeSelf());
    EXPECT_TRUE(g->getComponent<story::AIsetC>()->enabled());
  }

  // The walker went round its loop and wrapped; the runner reached its goal.
  ASSERT_GE(waypointsVisited.size(), 3u);
  EXPECT_EQ(waypointsVisited[0], 1);
  EXPECT_EQ(waypointsVisited[1], 2);
  EXPECT_EQ(waypointsVisited[2], 0);
  EXPECT_LT(flatDistance(named("Runner"), named("RunnerGoal")), 1);

  EXPECT_EQ(world.console().countContaining("StoryFieldTest"), 0) << "the scene or the script has mistakes";
}

}  // namespace
