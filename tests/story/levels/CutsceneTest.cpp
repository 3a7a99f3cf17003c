#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "story/levels/cutscenes/CelebrationScript.h"
#include "story/levels/cutscenes/CutsceneManager.h"
#include "story/levels/cutscenes/EnemyCutScene.h"
#include "story/levels/cutscenes/EnemyCutSceneZone.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;
using namespace story;

namespace {

// Expected positions are worked out from this length, so it has to match the step by which the
// world advances in one frame.
constexpr float kFrame = 1.0f / 60.0f;

GameObject& point(World& world, const std::string& name, Vec3 at) {
  GameObject& o = world.createObject(name);
  o.transform().setPosition(at);
  return o;
}

// The two shots run along different axes, the first along z and the second along x, so the
// camera's position alone tells which flight is under way. The camera starts inactive, which lets
// the tests see StartCutscene() switch it on.
class FlyInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& cam = world.createObject("CutSceneCam1");
    cam.setActive(false);
    flyIn = cam.addComponent<CutsceneManager>();
    flyIn->speed = 2;
    flyIn->scene = {{point(world, "Actor0", {0, 0, 10}), point(world, "Start0", {0, 0, -10})},
                    {point(world, "Actor1", {10, 0, 0}), point(world, "Start1", {-10, 0, 0})}};
  }
  GameObject& camera() { return flyIn->gameObject(); }
  Vec3 at() { return flyIn->transform().position(); }
  World world;
  CutsceneManager* flyIn = nullptr;
};

// The flight lasts half a second less than the time asked for: 5 gives 4.5 s, or 270 frames. At 2
// units a second that covers 9 of the 20 units, from z -10 to -1, so the camera stops well short
// of the actor.
TEST_F(FlyInTest, ClosesInOnTheActorThenHoldsASecondAndHides) {
  flyIn->StartCutscene(0, 5);
  EXPECT_TRUE(camera().activeSelf());
  EXPECT_TRUE(flyIn->started);
  EXPECT_EQ(at(), (Vec3{0, 0, -10}));

  world.runFrames(269);  // 60 frames a second: the flight ends with frame 270 (4.5 s)
  EXPECT_TRUE(flyIn->started);
  EXPECT_NEAR(at().z, -10 + 2 * 269 * kFrame, 1e-3f);
  EXPECT_TRUE(math::sameRotation(flyIn->transform().rotation(), math::lookRotation({0, 0, 1}), 0.1f));

  world.runFrames(1);
  EXPECT_FALSE(flyIn->started);
  EXPECT_NEAR(at().z, -1, 1e-3f) << "4.5 s at 2 units a second";
  // The hold is 60 frames: after 270 + 59 = 329 the camera is still on, and frame 330, at 5.5 s,
  // hides it.
  world.runFrames(59);
  EXPECT_TRUE(camera().activeSelf());
  EXPECT_NEAR(at().z, -1, 1e-3f) << "holds still";
  world.runFrames(1);
  EXPECT_FALSE(camera().activeSelf()) << "hidden 5.5 s after the start";
}

// Taking half a second off these times leaves zero or less, yet the camera still moves for one
// frame, 2 / 60 of a unit. Each pass also shows that a new start puts the camera back at its start
// point, or the distances would add up.
TEST_F(FlyInTest, AShortTimeFliesOneFrame) {
  for (float time : {0.5f, 0.2f, 0.0f, -3.0f}) {
    SCOPED_TRACE(time);
    flyIn->StartCutscene(0, time);
    world.runFrames(5);
    EXPECT_FALSE(flyIn->started);
    EXPECT_NEAR(at().z, -10 + 2 * kFrame, 1e-4f);
    world.runSeconds(1);
    EXPECT_FALSE(camera().activeSelf());
  }
}

TEST_F(FlyInTest, ASecondStartJumpsBackAndTheFirstShotStillEndsItOnTime) {
  flyIn->StartCutscene(0, 5);
  world.runSeconds(2);
  flyIn->StartCutscene(1, 5);
  EXPECT_EQ(at(), (Vec3{-10, 0, 0}));
  EXPECT_EQ(flyIn->questNo, 1);
  world.runSeconds(2.6f);  // 4.6 s after the first start
  EXPECT_FALSE(flyIn->started) << "the first shot's step stops the second flight";
  world.runSeconds(1);
  EXPECT_FALSE(camera().activeSelf()) << "and hides the camera";
}

TEST_F(FlyInTest, AQuestWithoutAShotIsSkipped) {
  // The table holds shots 0 and 1, so 2 is the first number past its end and -1 the first below
  // its start.
  for (int quest : {2, -1}) {
    SCOPED_TRACE(quest);
    flyIn->StartCutscene(quest, 5);
    EXPECT_TRUE(world.console().contains("Cutscene " + std::to_string(quest) + " has no shot (skipped)"));
    EXPECT_FALSE(camera().activeSelf());
    EXPECT_FALSE(flyIn->started);
  }
}

// The timeline matches the fly-in: a time of 3 reaches its hold at 2.5 s and ends at 3.5 s. The
// checks at 3.4 s and 3.55 s stand on either side of that end, where the two cameras swap back.
TEST(EnemyCutSceneTest, KeepsTheGameCameraOffAndLooksWithoutMoving) {
  World world;
  GameObject& mainCam = world.createObject("Main Camera");
  GameObject& cam = world.createObject("EnemyCam");
  cam.setActive(false);
  auto* shot = cam.addComponent<EnemyCutScene>();
  // A speed is set on purpose: the position check after one second shows that it does not move
  // this camera.
  shot->speed = 5;
  shot->mainCam = mainCam;
  shot->enemy = {{point(world, "Hulk", {10, 0, 0}), point(world, "Start", {0, 2, 0})}};

  shot->StartCutscene(0, 3);
  world.runSeconds(1);
  EXPECT_FALSE(mainCam.activeSelf());
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 2, 0}));
  EXPECT_TRUE(math::sameRotation(cam.transform().rotation(), math::lookRotation({10, -2, 0}), 0.1f));
  world.runSeconds(2.4f);  // 3.4 s: holding since 2.5 s
  EXPECT_TRUE(cam.activeSelf());
  EXPECT_FALSE(mainCam.activeSelf());
  world.runSeconds(0.15f);
  EXPECT_FALSE(cam.activeSelf());
  EXPECT_TRUE(mainCam.activeSelf());

  // A skipped shot must leave the game camera on, since no later step would bring it back.
  shot->StartCutscene(1, 3);
  EXPECT_TRUE(world.console().contains("Enemy cutscene 1 has no shot (skipped)"));
  EXPECT_TRUE(mainCam.activeSelf());
}

// The zone that starts the enemy shot: the player's first visit plays it, with the game
// camera off, and the game camera is back when it ends; nobody else and no later visit
// plays anything.
TEST(EnemyCutSceneZoneTest, ThePlayersFirstVisitPlaysTheShotAndGivesTheCameraBack) {
  World world;
  GameObject& mainCam = world.createObject("MainCamera");
  GameObject& cam = world.createObject("EnemyCutSceneCam");
  cam.setActive(false);
  auto* shot = cam.addComponent<EnemyCutScene>();
  shot->mainCam = mainCam;
  shot->enemy = {{}, {point(world, "Spider", {10, 0, 0}), point(world, "ShotPoint", {0, 2, 0})}};
  auto* zone = world.createObject("SpiderCollider").addComponent<EnemyCutSceneZone>();
  zone->cutscene = shot;
  zone->shot = 1;
  zone->seconds = 2.5f;
  auto visitor = [&](const char* tag) -> Collider& {
    GameObject& o = world.createObject(tag);
    o.setTag(tag);
    return *o.addComponent<BoxCollider>();
  };

  zone->OnTriggerEnter(visitor("Enemy"));
  EXPECT_FALSE(cam.activeSelf()) << "only the player sets it off";

  zone->OnTriggerEnter(visitor("Player"));
  world.runSeconds(1);
  EXPECT_TRUE(cam.activeSelf());
  EXPECT_FALSE(mainCam.activeSelf());
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 2, 0}));
  world.runSeconds(2.1f);
  EXPECT_FALSE(cam.activeSelf());
  EXPECT_TRUE(mainCam.activeSelf()) << "the game camera is back 3 s after the start";

  zone->OnTriggerEnter(visitor("Player"));
  world.runSeconds(0.5f);
  EXPECT_FALSE(cam.activeSelf()) << "a later visit plays nothing";
  EXPECT_TRUE(mainCam.activeSelf());

  auto* bare = world.createObject("BareZone").addComponent<EnemyCutSceneZone>();
  bare->OnTriggerEnter(visitor("Player"));
  EXPECT_TRUE(world.console().contains("BareZone: EnemyCutSceneZone has no cutscene; nothing is shown"));
}

class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& player = world.createObject("Player");
    fade = player.addComponent<Fadeinout>();
    GameObject& white = world.createObject("WhiteScreen");
    fade->WhiteScreen = white.addComponent<Image>();
    world.step();  // starts: the white screen is hidden
  }
  bool shown() { return fade->WhiteScreen->gameObject().activeSelf(); }
  float alpha() { return fade->WhiteScreen->alpha(); }
  World world;
  Fadeinout* fade = nullptr;
};

// Enter takes one second to white and one to clear, and hides the image at 2 s. Exit is still
// white at 2 s, clears over the next second and hides at 3 s. The last samples come 0.05 s late so
// that the hiding has surely run.
TEST_F(FadeTest, EnterAndExitTurnWhiteAndClearOnTheirTimeline) {
  struct Sample {
    float at;  // seconds after the call
    bool shown;
    float alpha;
  };
  struct Case {
    const char* what;
    bool exit;
    std::vector<Sample> samples;
  };
  const Case cases[] = {
      {"Enter", false, {{0.5f, true, 0.5f}, {1.0f, true, 1}, {1.5f, true, 0.5f}, {2.05f, false, 0}}},
      {"Exit", true, {{1.0f, true, 1}, {2.0f, true, 1}, {2.5f, true, 0.5f}, {3.05f, false, 0}}},
  };
  // Both cases use the same image, so the second also depends on the first having hidden it again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(shown());
    if (c.exit) {
      fade->Exit();
    } else {
      fade->Enter();
    }
    EXPECT_TRUE(shown());
    EXPECT_EQ(alpha(), 0) << "clear at once";
    float now = 0;
    for (const Sample& s : c.samples) {
      SCOPED_TRACE(s.at);
      // Sample times count from the call, so just the difference is run: from 1.0 to 1.5 that is
      // 0.5 s.
      world.runSeconds(s.at - now);
      now = s.at;
      EXPECT_EQ(shown(), s.shown);
      EXPECT_NEAR(alpha(), s.alpha, 0.03f);
    }
  }
}

// Two clocks are at work: the fade to white and the routine's waits follow game time, while the
// fade back follows real time. At 1.5 s of game time the image is half clear; 0.6 s of real time
// finishes the clearing, but hiding it needs the last half second of game time.
TEST_F(FadeTest, APausedGameHoldsTheFadeToWhiteButNotTheFadeBack) {
  fade->Enter();
  world.runSeconds(0.5f);
  world.time().setTimeScale(0);
  const float held = alpha();
  world.runSeconds(3);
  EXPECT_FLOAT_EQ(alpha(), held) << "game time stands still";
  EXPECT_TRUE(shown()) << "the routine's waits do not end";

  world.time().setTimeScale(1);
  world.runSeconds(1.0f);  // 1.5 s of game time: clearing, in real time
  world.time().setTimeScale(0);
  world.runSeconds(0.6f);
  EXPECT_EQ(alpha(), 0) << "the fade back completes";
  EXPECT_TRUE(shown()) << "but the image stays until the game runs again";
  world.time().setTimeScale(1);
  world.runSeconds(0.6f);
  EXPECT_FALSE(shown());
}

TEST_F(FadeTest, TwoFadesShareTheImageAndTheFirstToEndHidesIt) {
  fade->Exit();
  world.runSeconds(0.5f);
  fade->Enter();  // ends at 2.5 s, before the Exit's 3 s
  // This reaches 2.55 s, after the Enter ends at 0.5 + 2 = 2.5 s and before the Exit would hide
  // the image at 3 s.
  world.runSeconds(2.05f);
  EXPECT_FALSE(shown());
}

// Two players with an orbit camera each, far apart, and the game camera.
struct Celebration {
  // The quest is stored before any frame runs, because the script reads its level when it starts.
  // The game camera is switched off so that a test can see the script turn it on.
  explicit Celebration(int level) {
    keys::kQuest.set(world.prefs(), level);
    mainCamera = &world.createObject("Main Camera");
    mainCamera->setActive(false);
    celebrate = world.createObject("Celebration").addComponent<CelebrationScript>();
    celebrate->mainCamera = mainCamera;
    celebrate->player1 = point(world, "Player1", {0, 0, 0});
    celebrate->player2 = point(world, "Player2", {50, 0, 0});
    celebrate->rotatePlayer1Camera = point(world, "Orbit1", {0, 2, -5});
    celebrate->rotatePlayer2Camera = point(world, "Orbit2", {50, 2, -5});
    celebrate->rotatePlayer1Camera->setActive(false);
    celebrate->rotatePlayer2Camera->setActive(false);
  }
  World world;
  GameObject* mainCamera = nullptr;
  CelebrationScript* celebrate = nullptr;
};

TEST(CelebrationPairs, TheSecondPairCelebratesLevelsTwoToTen) {
  struct Case {
    int level;
    bool second;
  };
  // The cases stand on both sides of each limit: 1 and 2, 10 and 11. Numbers outside 2 to 10,
  // negative ones included, fall to the first pair.
  const Case cases[] = {{0, false}, {1, false}, {2, true}, {5, true}, {10, true}, {11, false}, {12, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Celebration rig(c.level);
    // With the flag up before the first step, that single frame covers both the start and the
    // switch from the game camera to an orbit camera.
    rig.celebrate->isCelebrate = true;
    rig.world.step();
    EXPECT_EQ(rig.celebrate->level, c.level);
    EXPECT_FALSE(rig.mainCamera->activeSelf());
    EXPECT_EQ(rig.celebrate->rotatePlayer2Camera->activeSelf(), c.second);
    EXPECT_EQ(rig.celebrate->rotatePlayer1Camera->activeSelf(), !c.second);
  }
}

TEST(CelebrationOrbit, CirclesItsPlayerAtFiftyDegreesASecondWhileCelebrating) {
  Celebration rig(1);
  World& world = rig.world;
  CelebrationScript* celebrate = rig.celebrate;
  GameObject* mainCamera = rig.mainCamera;
  world.step();
  EXPECT_TRUE(mainCamera->activeSelf()) << "shown when it starts";
  EXPECT_FALSE(celebrate->rotatePlayer1Camera->activeSelf()) << "idle until a scene sets isCelebrate";

  // Quest 4 belongs to the second pair, so reading it again would leave the first orbit camera
  // unused and fail the checks below.
  keys::kQuest.set(world.prefs(), 4);  // read once, at start
  celebrate->isCelebrate = true;
  world.runSeconds(1);
  Transform& orbit = celebrate->rotatePlayer1Camera->transform();
  // The orbit starts at (0, 2, -5), 5 units from the player on the ground plane. After 50 degrees
  // it should be near x = -3.83, z = -3.21, still at height 2.
  const Vec3 p = orbit.position();
  EXPECT_NEAR(std::hypot(p.x, p.z), 5, 1e-3f) << "keeps its distance";
  EXPECT_NEAR(p.y, 2, 1e-4f);
  // A positive turn about +Y takes -Z toward -X; 50 degrees in one second.
  EXPECT_NEAR(std::atan2(-p.x, -p.z) * math::kRad2Deg, 50, 0.5f);
  const Vec3 toPlayer = math::normalized(Vec3{0, 0, 0} - p);
  EXPECT_GT(math::dot(orbit.forward(), toPlayer), 0.999f) << "looks at the player";
}

}  // namespace
