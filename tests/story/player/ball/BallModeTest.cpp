// Ball mode: both transformations and their timing, the blast's clean-ups started by the
// conversion, the push priority of the hold buttons (also released while hidden), the
// rolling speed, the ball camera, smashed traffic cars with their wrecks and the
// ten-second return, and hits on people setting the blast off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/HoldButton.h"
#include "story/player/ball/AreaBlast.h"
#include "story/player/ball/BallCamera.h"
#include "story/player/ball/BallTransformation.h"
#include "story/player/ball/MoveBall.h"
#include "tests/story/player/StoryKit.h"

using namespace engine;
using namespace story;

namespace {

// Counts what ball mode asks of the area blast.
class BlastProbe : public Component, public AreaBlast {
 public:
  static constexpr const char* kTypeName = "BlastProbe";
  void StartExplosion() override { ++explosions; }
  void DestroyRagDolls() override { ++ragdollRemovals; }
  void ActiveChracters() override { ++restores; }
  int explosions = 0, ragdollRemovals = 0, restores = 0;
};

class BallModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& manager = world.createObject("BallManager");
    blast = manager.addComponent<BlastProbe>();
    change = manager.addComponent<BallTransformation>();
    robot = &piece("Robot", change->RobotPlayer);
    robot->transform().setPosition({5, 1, 5});
    GameObject& model = world.createObject("RobotModel");
    model.transform().setParent(&robot->transform(), false);
    animator = &storytest::addAnimator(model, {"RobotToBall"});
    change->RobotToBallAnim = "RobotToBall";

    ball = &piece("Ball", change->ball);
    ball->setTag("Ball");
    ball->addComponent<SphereCollider>();
    body = ball->addComponent<Rigidbody>();
    body->setUseGravity(false);
    roll = ball->addComponent<MoveBall>();
    ball->setActive(false);

    ballCanvas = &piece("BallCanvas", change->Ball_canva);
    ballCanvas->addComponent<Canvas>();
    for (const char* name : {"Forward", "Left", "Right", "Back"}) {
      GameObject& b = world.createObject(name);
      b.transform().setParent(&ballCanvas->transform(), false);
      holds.push_back(b.addComponent<HoldButton>());
    }
    bind(0, "OnMoveButton");
    bind(1, "OnLeftButton");
    bind(2, "OnRightButton");
    bind(3, "OnBackButton");
    ballCanvas->setActive(false);

    robotPieces = {&piece("FlyButton", change->flybtn), &piece("BallButton", change->ballBtn),
                   &piece("cfpp", change->cfpp), &piece("Joystick", change->joystick), robot};
    flyCanvas = &piece("FlyCanvas", change->Fly_canva);
    returnPoint = &piece("ReturnPoint", change->MainCamera);
    returnPoint->transform().setPosition({0, 1, -3});
    camera = &piece("BallCamera", change->BallCamera);
    camera->addComponent<BallCamera>()->BallPlayer = Ref<GameObject>(*ball);
    camera->setActive(false);
    cameraPlace = &piece("BallCameraPlace", change->BallCameraPoition);
    cameraPlace->transform().setPosition({5, 4, -1});
    effect = &piece("ConvertEffect", change->convertParticle);
    effect->setActive(false);
    returnEffect = &piece("ReturnEffect", change->ballConvertParticle);
    returnEffect->setActive(false);
    world.step();
  }
  GameObject& piece(const char* name, Ref<GameObject>& field) {
    GameObject& o = world.createObject(name);
    field = Ref<GameObject>(o);
    return o;
  }
  void bind(int button, const std::string& op) {
    UiCall down, up;
    down.target = up.target = Ref<GameObject>(*ball);
    down.operation = op + "Down";
    up.operation = op + "Up";
    holds[button]->onPress.push_back(down);
    holds[button]->onRelease.push_back(up);
  }
  bool robotShown() const {
    for (GameObject* p : robotPieces)
      if (!p->activeSelf()) return false;
    return true;
  }
  bool robotHidden() const {
    for (GameObject* p : robotPieces)
      if (p->activeSelf()) return false;
    return true;
  }
  bool ballShown() const { return ball->activeSelf() && ballCanvas->activeSelf() && camera->activeSelf(); }
  bool ballHidden() const { return !ball->activeSelf() && !ballCanvas->activeSelf() && !camera->activeSelf(); }
  void becomeBall() {
    change->ConvetToBall();
    world.runSeconds(1);
  }

  World world;
  BlastProbe* blast = nullptr;
  BallTransformation* change = nullptr;
  GameObject *robot = nullptr, *ball = nullptr, *ballCanvas = nullptr, *flyCanvas = nullptr;
  GameObject *returnPoint = nullptr, *camera = nullptr, *cameraPlace = nullptr;
  GameObject *effect = nullptr, *returnEffect = nullptr;
  std::vector<GameObject*> robotPieces;
  std::vector<HoldButton*> holds;
  Animator* animator = nullptr;
  Rigidbody* body = nullptr;
  MoveBall* roll = nullptr;
};

// The looks at 0.65, 0.75 and 0.95 s bracket the two events. The effect comes on between the first
// two, with the robot still there; the swap falls between the last two and takes the effect away.
TEST_F(BallModeTest, TheRobotBecomesTheBallAfterItsTransformation) {
  change->gameObject().sendMessage("ConvetToBall");
  EXPECT_EQ(animator->currentStateName(), "RobotToBall");
  EXPECT_EQ(blast->ragdollRemovals, 1);  // the blast's clean-ups start with each conversion
  EXPECT_EQ(blast->restores, 1);
  EXPECT_EQ(blast->explosions, 0);
  world.runSeconds(0.65f);
  EXPECT_FALSE(effect->activeSelf());
  world.runSeconds(0.1f);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_TRUE(robotShown());
  EXPECT_TRUE(ballHidden());
  world.runSeconds(0.2f);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(robotHidden());
  EXPECT_TRUE(ballShown());
  EXPECT_TRUE(flyCanvas->activeSelf());  // left as it is
  EXPECT_NEAR(math::distance(ball->transform().position(), robot->transform().position()), 0, 1e-4f);
  // The camera was put in place before it started, so it keeps that offset to the ball.
  EXPECT_NEAR(math::distance(camera->transform().position(), cameraPlace->transform().position()), 0, 1e-4f);
  // The camera place (5, 4, -1) minus the ball at (5, 1, 5) gives (0, 3, -6).
  EXPECT_NEAR(math::distance(camera->getComponent<BallCamera>()->offset, Vec3(0, 3, -6)), 0, 1e-4f);
}

// The robot moves twice. It is put where the ball is at once, while still hidden, and goes to the
// return point when the swap comes between 0.45 and 0.55 s.
TEST_F(BallModeTest, TheBallBecomesTheRobotAtTheReturnPoint) {
  becomeBall();
  ball->transform().setPosition({12, 1, 7});
  // Hidden first, so that finding it active later shows that the return turned it on.
  flyCanvas->setActive(false);
  change->ConvetToRobot();
  EXPECT_NEAR(math::distance(robot->transform().position(), Vec3(12, 1, 7)), 0, 1e-4f);
  EXPECT_TRUE(returnEffect->activeSelf());
  world.runSeconds(0.45f);
  EXPECT_TRUE(ballShown());
  EXPECT_TRUE(robotHidden());
  world.runSeconds(0.1f);
  EXPECT_FALSE(returnEffect->activeSelf());
  EXPECT_TRUE(robotShown());
  EXPECT_TRUE(flyCanvas->activeSelf());
  EXPECT_TRUE(ballHidden());
  EXPECT_NEAR(math::distance(robot->transform().position(), returnPoint->transform().position()), 0, 1e-4f);
  EXPECT_EQ(blast->ragdollRemovals, 1);  // only the way to the ball cleans up
}

TEST_F(BallModeTest, AHiddenBallComesBackToTheRobotAtRest) {
  becomeBall();
  body->setVelocity({7, 0, 0});
  change->ConvetToRobot();
  world.runSeconds(1);
  robot->transform().setPosition({-4, 1, 2});
  becomeBall();
  EXPECT_NEAR(math::distance(ball->transform().position(), Vec3(-4, 1, 2)), 0, 0.01f);
  EXPECT_NEAR(math::length(body->velocity()), 0, 1e-4f);
}

TEST_F(BallModeTest, TheFirstHeldButtonPushesAndHandsOverWhenLetGo) {
  struct Case {
    const char* name;
    std::vector<int> held;  // Forward, Left, Right, Back
    Vec3 direction;
  };
  const Case cases[] = {
      {"none", {}, {0, 0, 0}},
      {"forward pushes world left", {0}, {-1, 0, 0}},
      {"left pushes world forward", {1}, {0, 0, 1}},
      {"right pushes world back", {2}, {0, 0, -1}},
      {"back pushes world right", {3}, {1, 0, 0}},
      {"forward before back", {3, 0}, {-1, 0, 0}},
      {"left before right and back", {3, 2, 1}, {0, 0, 1}},
  };
  becomeBall();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buttons go down in the listed order, and {3, 0} presses Back before Forward. Forward
    // still wins, so the choice follows the fixed order Forward, Left, Right, Back and not who was
    // pressed first.
    for (int b : c.held) ASSERT_TRUE(pressHold(world, holds[b]->gameObject().name()));
    world.step();
    EXPECT_EQ(roll->pushDirection(), c.direction);
    // All held buttons are let go before the next case, and the direction must return to zero, so
    // no case inherits a push from the last.
    for (int b : c.held) ASSERT_TRUE(releaseHold(world, holds[b]->gameObject().name()));
    world.step();
    EXPECT_EQ(roll->pushDirection(), Vec3(0));
  }
  // Two held: letting go of the first hands over to the second.
  pressHold(world, "Forward");
  pressHold(world, "Right");
  world.step();
  EXPECT_EQ(roll->pushDirection(), Vec3(-1, 0, 0));
  releaseHold(world, "Forward");
  world.step();
  // Right was held all along without effect; it takes over as soon as Forward is released, with no
  // new press.
  EXPECT_EQ(roll->pushDirection(), Vec3(0, 0, -1));
}

TEST_F(BallModeTest, AFlagDoesNotStickWhenTheBallGoesAwayWhileHeld) {
  becomeBall();
  ASSERT_TRUE(pressHold(world, "Left"));
  world.step();
  EXPECT_TRUE(roll->leftMove);
  change->ConvetToRobot();
  // 0.6 s is past the return swap, so the canvas with the button is already hidden when the
  // release comes.
  world.runSeconds(0.6f);
  ASSERT_TRUE(ballHidden());
  ASSERT_TRUE(releaseHold(world, "Left"));  // the finger comes up over the robot's screen
  world.step();
  EXPECT_FALSE(roll->leftMove);
  becomeBall();
  const Vec3 at = ball->transform().position();
  // A flag left set would show here: 10 N on 1 kg for half a second moves the ball about 1.25
  // units.
  world.runSeconds(0.5f);
  EXPECT_NEAR(math::distance(ball->transform().position(), at), 0, 1e-4f);  // nothing pushes
}

TEST_F(BallModeTest, TheBallRollsUnderItsPushAndTheCameraFollows) {
  becomeBall();
  const Vec3 start = ball->transform().position();
  const Vec3 offset = camera->transform().position() - start;
  roll->OnLeftButtonDown();
  world.runSeconds(1);  // 10 N on 1 kg for a second
  EXPECT_NEAR(body->velocity().z, roll->speed, 0.3f);
  EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
  EXPECT_NEAR(ball->transform().position().z - start.z, roll->speed / 2, 0.3f);
  EXPECT_NEAR(math::distance(camera->transform().position() - ball->transform().position(), offset), 0, 1e-4f);
  EXPECT_EQ(camera->transform().rotation(), Quat(1, 0, 0, 0));  // only the position follows

  roll->OnLeftButtonUp();
  roll->speed = 20;
  body->setVelocity(Vec3(0));
  roll->OnMoveButtonDown();
  world.runSeconds(0.5f);
  EXPECT_NEAR(body->velocity().x, -10, 0.3f);
}

// ---- traffic cars ----

class TrafficCarTest : public BallModeTest {
 protected:
  void SetUp() override {
    BallModeTest::SetUp();
    wreck = &world.createTemplate("Wreck");
    wreck->transform().setEulerAngles({0, 45, 0});
    suvWreck = &world.createTemplate("SuvWreck");
    roll->BlastCarPrefab = Ref<GameObject>(*wreck);
    roll->suvBlastCarPrefab = Ref<GameObject>(*suvWreck);
    blastEffect = &world.createObject("BlastEffect");
    blastEffect->setActive(false);
    roll->BlastParticle = Ref<GameObject>(*blastEffect);
    // The ball starts, and its tick with it, the first time it is shown.
    change->ConvetToBall();
    while (!roll->isInvoking("ReactivateCars")) world.step();
    startedAt = world.time().time();
  }
  GameObject& car(const std::string& name, Vec3 at, float yaw = 30) {
    GameObject& c = world.createObject(name);
    c.setTag(MoveBall::kCarTag);
    c.transform().setPosition(at);
    c.transform().setEulerAngles({0, yaw, 0});
    c.addComponent<BoxCollider>()->setSize({2, 1.5f, 4});
    c.addComponent<Rigidbody>()->setUseGravity(false);
    return c;
  }
  // What the ball is told when it runs into `other`.
  void hit(GameObject& other) {
    Collision contact;
    contact.gameObject = Ref<GameObject>(other);
    roll->OnCollisionEnter(contact);
  }
  std::vector<GameObject*> wrecks(const std::string& name) const {
    std::vector<GameObject*> found;
    for (GameObject* o : world.allObjects())
      if (o->name() == name + "(Clone)" && !o->destroying()) found.push_back(o);
    return found;
  }

  GameObject *wreck = nullptr, *suvWreck = nullptr, *blastEffect = nullptr;
  double startedAt = 0;
};

TEST_F(TrafficCarTest, TheBallSmashesACarItRunsIntoIntoABurningWreck) {
  GameObject& suv = car("Suv_Red", ball->transform().position() + Vec3(0, 0, 4));
  Ref<GameObject> suvRef(suv);
  roll->OnLeftButtonDown();  // world forward, at the car
  // The loop ends at the smash or after 120 steps, so a ball that misses fails the assertion below
  // instead of running forever.
  for (int i = 0; i < 120 && suv.activeSelf(); ++i) world.step();
  ASSERT_FALSE(suv.activeSelf());
  ASSERT_TRUE(suvRef);  // hidden, not destroyed
  EXPECT_TRUE(blastEffect->activeSelf());
  EXPECT_NEAR(math::distance(blastEffect->transform().position(), suv.transform().position()), 0, 1e-4f);
  const std::vector<GameObject*> burning = wrecks("SuvWreck");
  ASSERT_EQ(burning.size(), 1u);
  EXPECT_NEAR(math::distance(burning[0]->transform().position(), suv.transform().position()), 0, 1e-4f);
  // Compared with the car's present yaw and not with 30, since the impact may have turned it
  // before it was hidden.
  EXPECT_NEAR(burning[0]->transform().eulerAngles().y, suv.transform().eulerAngles().y, 1e-3f);  // as the car lay
  ASSERT_EQ(roll->destroyedCars.size(), 1u);
  EXPECT_EQ(roll->destroyedCars[0].get(), &suv);
}

// In these cases "Suv" with a capital S picks the SUV wreck, unless "Hybrid" stands in the name as
// well, before or after it. Lower-case "suv" counts as an ordinary car. The SUV wreck takes the
// car's yaw, while the plain wreck keeps the yaw of its template.
TEST_F(TrafficCarTest, TheWreckTable) {
  struct Case {
    const char* carName;
    const char* wreckName;
    float yaw;  // the car's (30) or the template's own (45)
  };
  const Case cases[] = {
      {"Suv_01", "SuvWreck", 30},
      {"HybridSuv", "Wreck", 45},
      {"Suv Hybrid", "Wreck", 45},
      {"Sedan", "Wreck", 45},
      {"suv", "Wreck", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carName);
    GameObject& smashed = car(c.carName, {40, 1, 40});
    hit(smashed);
    const std::vector<GameObject*> burning = wrecks(c.wreckName);
    ASSERT_EQ(burning.size(), 1u);
    EXPECT_NEAR(burning[0]->transform().eulerAngles().y, c.yaw, 1e-3f);
    // The wreck is removed before the next case, because most cases share one template and the
    // count must be 1 each time.
    world.destroy(*burning[0]);
    world.step();
  }
}

// The second smash at 0.5 s moves the effect but does not extend it: it is still on at 0.95 s and
// off at 1.05 s. Had the timer started again, it would last until 1.5 s.
TEST_F(TrafficCarTest, OneEffectJumpsToEachSmashAndGoesASecondAfterTheFirst) {
  GameObject& first = car("Sedan", {10, 1, 0});
  GameObject& second = car("Van", {20, 1, 0});
  hit(first);
  world.runSeconds(0.5f);
  hit(second);
  hit(second);  // another of its colliders in the same step: smashed once
  // Three hits give two wrecks and two listed cars: a car that is already hidden is neither
  // smashed nor listed again.
  EXPECT_EQ(wrecks("Wreck").size(), 2u);
  EXPECT_EQ(roll->destroyedCars.size(), 2u);
  EXPECT_NEAR(math::distance(blastEffect->transform().position(), Vec3(20, 1, 0)), 0, 1e-4f);
  world.runSeconds(0.45f);
  EXPECT_TRUE(blastEffect->activeSelf());
  world.runSeconds(0.1f);  // 1 s after the first smash
  EXPECT_FALSE(blastEffect->activeSelf());
}

TEST_F(TrafficCarTest, SmashedCarsComeBackAtTheTenSecondTickWhileTheirWrecksBurn) {
  GameObject& c = car("Sedan", {10, 1, 0});
  // Setting up has already used some time, so the wait is worked out from startedAt. It ends 9 s
  // after the ball's start, and the looks below fall at 9.9 and 10.1 s.
  world.runSeconds(static_cast<float>(9 - (world.time().time() - startedAt)));  // 1 s before the first tick
  hit(c);
  EXPECT_FALSE(c.activeSelf());
  world.runSeconds(0.9f);
  EXPECT_FALSE(c.activeSelf());
  world.runSeconds(0.2f);  // the tick
  EXPECT_TRUE(c.activeSelf());
  EXPECT_NEAR(math::distance(c.transform().position(), Vec3(10, 1, 0)), 0, 1e-4f);
  EXPECT_TRUE(roll->destroyedCars.empty());
  EXPECT_EQ(wrecks("Wreck").size(), 1u);  // burns 4 s more
  world.runSeconds(3.8f);
  EXPECT_EQ(wrecks("Wreck").size(), 1u);
  // The wreck is made at 9 s and lasts 5 s: it is there at 13.9 and gone at 14.1. Its life is
  // counted from the smash, so the car's return at 10 s does not shorten it.
  world.runSeconds(0.2f);
  EXPECT_TRUE(wrecks("Wreck").empty());

  // The tick goes on while the ball is hidden.
  hit(c);
  change->ConvetToRobot();
  // The car was hit at about 14.1 s. This second finishes the return to the robot, and the five
  // after it reach about 20.1 s, so the tick at 20 s falls while the ball is inactive.
  world.runSeconds(1);
  ASSERT_FALSE(ball->activeSelf());
  world.runSeconds(5);  // past the tick at 20 s
  EXPECT_TRUE(c.activeSelf());
}

TEST_F(TrafficCarTest, EnemiesAndCiviliansSetTheBlastOffAndOthersNothing) {
  struct Case {
    const char* tag;
    int explosions;
  };
  const Case cases[] = {{"Enemy", 1}, {"civil", 1}, {"Ally", 0}, {"Player", 0}, {"Untagged", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The probe is shared by all cases, so its count starts again from zero for each tag.
    blast->explosions = 0;
    GameObject& someone = world.createObject("Someone");
    someone.setTag(c.tag);
    hit(someone);
    EXPECT_EQ(blast->explosions, c.explosions);
    // Hits on people never hide them here, whether or not the blast goes off; hiding is for cars.
    EXPECT_TRUE(someone.activeSelf());
  }
  EXPECT_TRUE(wrecks("Wreck").empty());
}

// Uses none of the fixture, so neither the ball nor the manager has any of its fields set. Both
// kinds of hit and both conversions must run to the end, leaving a console line for each missing
// piece.
TEST(BallWithoutPartsTest, MissingPiecesAreSkippedWithConsoleLines) {
  World world;
  GameObject& ball = world.createObject("Ball");
  auto* roll = ball.addComponent<MoveBall>();
  auto* change = world.createObject("BallManager").addComponent<BallTransformation>();
  GameObject& enemy = world.createObject("Gangster");
  enemy.setTag("Enemy");
  GameObject& suv = world.createObject("Suv");
  suv.setTag("TrafficCar");
  world.step();
  Collision contact;
  contact.gameObject = Ref<GameObject>(enemy);
  roll->OnCollisionEnter(contact);
  contact.gameObject = Ref<GameObject>(suv);
  roll->OnCollisionEnter(contact);
  change->ConvetToBall();
  // A full second lets the delayed steps of the conversion run too, since those also meet missing
  // pieces.
  world.runSeconds(1);
  change->ConvetToRobot();
  world.runSeconds(1);
  const Console& console = world.console();
  EXPECT_TRUE(console.contains("Ball: MoveBall finds no area blast; hits on people set nothing off"));
  EXPECT_TRUE(console.contains("Ball: MoveBall has no area blast to set off"));
  EXPECT_TRUE(console.contains("Ball: MoveBall has no suvBlastCarPrefab; no wreck is left"));
  EXPECT_TRUE(console.contains("Ball: MoveBall has no BlastParticle; that step is skipped"));
  EXPECT_TRUE(console.contains("BallManager: BallTransformation has no area blast beside it; no clean-up"));
  EXPECT_TRUE(console.contains("BallManager: BallTransformation finds no robot animator; no transformation state"));
  EXPECT_TRUE(console.contains("BallManager: BallTransformation has no ball; that step is skipped"));
  // The car is still hidden, although there was neither a wreck nor an effect to put in its place.
  EXPECT_FALSE(suv.activeSelf());
}

}  // namespace
