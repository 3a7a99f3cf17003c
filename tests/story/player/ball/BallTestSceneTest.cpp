// The ball test scene loads cleanly and plays: the zone's shot and instruction with the HUD
// coming back, the leader coming out once its followers are gone, and the ball rolled from
// its hold button into the traffic car, which comes back at the ten-second tick.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "story/player/PlayerTypes.h"
#include "story/player/ball/MoveBall.h"

using namespace engine;

namespace {

class BallTestSceneTest : public ::testing::Test {
 protected:
  BallTestSceneTest() {
    TypeRegistry types(world.console());
    types.add<CharacterController>().add<GroundCollider>().add<Animator>().add<Camera>().add<Canvas>();
    types.add<BoxCollider>().add<SphereCollider>().add<Rigidbody>().add<Button>().add<HoldButton>();
    types.add<RectTransform>().add<Text>().add<Image>().add<CapsuleCollider>();
    story::registerPlayerTypes(types);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    loaded = scenes.loadSceneNow("BallTest", false) != 0;
    world.step();
  }
  GameObject& named(std::string_view name) const {
    for (GameObject* o : world.allObjects())
      if (!o->isTemplate() && o->name() == name) return *o;
    throw std::runtime_error("no object " + std::string(name));
  }

  World world;
  bool loaded = false;
};

TEST_F(BallTestSceneTest, LoadsWithoutAMistake) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(world.console().countContaining("BallTest.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(world.console().countContaining("unknown"), 0);
  EXPECT_FALSE(named("EnemyCamera").activeSelf());  // the zone starts from the player's view
}

TEST_F(BallTestSceneTest, TheZoneShowsItsBossAndTheInstructionThenGivesTheHudBack) {
  ASSERT_TRUE(loaded);
  GameObject& player = named("Player");
  player.transform().setPosition({0, 0, 12});
  world.runSeconds(1);
  EXPECT_TRUE(named("EnemyCamera").activeSelf());
  EXPECT_FALSE(named("HudCanvas").activeSelf());
  player.transform().setPosition({0, 0, 0});  // walks back out: the sequence runs on
  // About 2.1 s after the player was put in the zone, the boss shot is over and the instruction is
  // up, although the player left after the first second.
  world.runSeconds(1.1f);
  GameObject& instruction = named("EnemyInstruction");
  ASSERT_TRUE(instruction.activeSelf());
  EXPECT_EQ(named("InstructionText").getComponent<Text>()->text, "Kill Leader To Jump To Next Level");
  EXPECT_FALSE(named("ZoneWall1").activeSelf());
  // Closing goes through the real button, so the scene's own wiring is tested as well. The four
  // canvases must come back with it.
  ASSERT_TRUE(clickButton(world, "CloseInstruction"));
  world.step();
  EXPECT_FALSE(instruction.activeSelf());
  for (const char* canvas : {"Joysticks", "HudCanvas", "DialogCanvas", "FlyCanvas"}) {
    SCOPED_TRACE(canvas);
    EXPECT_TRUE(named(canvas).activeSelf());
  }
}

TEST_F(BallTestSceneTest, TheLeaderComesOutWhenItsFollowersAreGone) {
  ASSERT_TRUE(loaded);
  GameObject& leader = named("SpiderLeader");
  EXPECT_TRUE(named("ExitCar").activeSelf());
  // The followers go one at a time: the leader must stay hidden while one is left and appear only
  // after the second is gone.
  world.destroy(named("Gangster"));
  world.runFrames(2);
  EXPECT_FALSE(leader.activeSelf());
  world.destroy(named("Gangster_Female"));
  world.runFrames(2);
  EXPECT_TRUE(leader.activeSelf());
}

TEST_F(BallTestSceneTest, TheBallSmashesTheTrafficCarAndTheCarComesBack) {
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(clickButton(world, "BallButton"));
  world.runSeconds(1.2f);
  GameObject& ball = named("Ball");
  ASSERT_TRUE(ball.activeSelf());
  EXPECT_FALSE(named("Player").activeSelf());
  EXPECT_TRUE(named("BallCamera").activeSelf());
  EXPECT_EQ(world.console().countContaining("no area blast"), 0) << "the blast rides with the ball mode";

  GameObject& car = named("Suv_Blue");
  ASSERT_TRUE(pressHold(world, "BallLeft"));  // world forward, at the car
  for (int i = 0; i < 300 && car.activeSelf(); ++i) world.step();
  ASSERT_TRUE(releaseHold(world, "BallLeft"));
  world.step();
  EXPECT_FALSE(car.activeSelf());
  EXPECT_TRUE(named("SuvWreck(Clone)").activeSelf());
  EXPECT_FALSE(ball.getComponent<story::MoveBall>()->leftMove);

  ASSERT_TRUE(clickButton(world, "BallToRobot"));
  world.runSeconds(10);  // the tick comes while the ball is put away
  EXPECT_TRUE(car.activeSelf());
  EXPECT_FALSE(ball.activeSelf());
  EXPECT_TRUE(named("Player").activeSelf());
}

}  // namespace
