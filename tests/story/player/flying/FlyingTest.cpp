// Flight: take-off and landing, the exclusive climb and descend buttons, landing on the
// ground with "grounded"; the control swap; the bike intro.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/ui/Image.h"
#include "story/player/flying/EnableFlyControls.h"
#include "story/player/flying/flying.h"
#include "story/player/flying/startBike.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/stats/StatusC.h"
#include "tests/story/player/StoryKit.h"

using namespace engine;
using namespace story;

namespace {

// Builds a small world where a tagged player rests on a ground collider, then drives flight by
// calling the flying component and letting simulated time pass. That component sits on a separate
// buttons object and gets its player from the dogsactive holder on QuestManager, so SetUp wires
// both ends. The fixture tests read the results from the player's height, the motor, the buttons
// and the console. The control swap and the bike intro share nothing with the fixture and build
// worlds of their own.
class FlyingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.createObject("Ground").addComponent<GroundCollider>();
    player = &world.createObject("Player");
    player->setTag("Player");
    // The player starts above its resting height. Tests must take their ground level from height()
    // after the settling second, not from this 1.2.
    player->transform().setPosition({0, 1.2f, 0});
    controller = player->addComponent<CharacterController>();
    motor = player->addComponent<CharacterMotor>();
    GameObject& model = world.createObject("Robot");
    model.transform().setParent(&player->transform(), false);
    animator = &storytest::addAnimator(model, {});
    // The weight checks read flying::kFlightLayer, so the animator needs this layer besides its
    // first one. It borrows the states of layer 0.
    AnimatorLayer flight;
    flight.name = "Flight";
    flight.states = animator->layers[0].states;
    animator->layers.push_back(flight);
    player->addComponent<StatusC>()->mainModel = Ref<GameObject>(model);

    GameObject& driver = world.createObject("QuestManager");
    driver.addComponent<dogsactive>()->germanshepherds = Ref<GameObject>(*player);
    GameObject& buttons = world.createObject("FlyButtons");
    flyIn = &world.createObject("FlyIn");
    flyOut = &world.createObject("FlyOut");
    upButton = &world.createObject("Up");
    downButton = &world.createObject("Down");
    for (GameObject* b : {flyIn, flyOut, upButton, downButton}) b->transform().setParent(&buttons.transform(), false);
    flight_ = buttons.addComponent<flying>();
    flight_->btn_flyin = Ref<Image>(flyIn->addComponent<Image>());
    flight_->btn_flyout = Ref<Image>(flyOut->addComponent<Image>());
    flight_->btn_up = Ref<GameObject>(*upButton);
    flight_->btn_down = Ref<GameObject>(*downButton);
    flight_->Questmanager = Ref<GameObject>(driver);
    world.runSeconds(1);  // settles on the ground
  }
  float height() const { return player->transform().position().y; }
  // The take-off button is the inverse of the other three, so one flag describes the whole set.
  void expectButtons(bool inFlight) {
    EXPECT_EQ(upButton->activeSelf(), inFlight);
    EXPECT_EQ(downButton->activeSelf(), inFlight);
    EXPECT_EQ(flyOut->activeSelf(), inFlight);
    EXPECT_EQ(flyIn->activeSelf(), !inFlight);
  }

  World world;
  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
  CharacterMotor* motor = nullptr;
  Animator* animator = nullptr;
  GameObject *flyIn = nullptr, *flyOut = nullptr, *upButton = nullptr, *downButton = nullptr;
  flying* flight_ = nullptr;
};

TEST_F(FlyingTest, TakeOffLiftsAtOnceAndHoversWithoutGravity) {
  ASSERT_TRUE(controller->isGrounded());
  expectButtons(false);
  const float ground = height();
  // Sent by name, as a button would do it, so renaming the method breaks this test even where
  // direct calls still compile.
  flight_->gameObject().sendMessage("flyingin");
  // No frame has run since the message, so the lift of 1 happens inside the call itself.
  EXPECT_NEAR(height(), ground + 1, 0.02f);
  EXPECT_TRUE(flight_->flying_status);
  expectButtons(true);
  EXPECT_FLOAT_EQ(animator->getLayerWeight(flying::kFlightLayer), 1);
  EXPECT_FALSE(motor->canControl);
  EXPECT_FLOAT_EQ(motor->movement.gravity, 0);
  world.runSeconds(1);
  EXPECT_TRUE(flight_->flying_status);  // the first frames in flight are not grounded
  EXPECT_NEAR(height(), ground + 1, 0.05f);
  // The word is logged when ground contact ends a flight, so its absence shows that hovering did
  // not count as a landing.
  EXPECT_FALSE(world.console().contains("grounded"));

  flight_->gameObject().sendMessage("flyingout");  // the landing button
  EXPECT_FALSE(flight_->flying_status);
  expectButtons(false);
  EXPECT_FLOAT_EQ(animator->getLayerWeight(flying::kFlightLayer), 0);
  EXPECT_TRUE(motor->canControl);
  EXPECT_FLOAT_EQ(motor->movement.gravity, flying::kLandedGravity);
  // The landing call gives gravity back without placing the player on the ground. This second lets
  // it fall the 1 unit.
  world.runSeconds(1);
  EXPECT_NEAR(height(), ground, 0.05f);
}

TEST_F(FlyingTest, ClimbAndDescendAreExclusiveAndTheGroundLandsAtOnce) {
  const float ground = height();
  flight_->flyingin();
  flight_->ups();
  world.runSeconds(1);
  // Take-off gives 1 and a second of climbing gives about 1 more, hence ground + 2.
  EXPECT_NEAR(height(), ground + 2, 0.1f);
  // There is no stop() in between: dows() itself has to clear the climb flag, or the drop measured
  // below would not be the full 0.5 in half a second.
  flight_->dows();  // while climb is still held: down only
  EXPECT_FALSE(flight_->up);
  EXPECT_TRUE(flight_->down);
  const float top = height();
  world.runSeconds(0.5f);
  EXPECT_NEAR(height(), top - 0.5f, 0.05f);
  // Clears both directions but does not end the flight, so the height must hold for the next half
  // second.
  flight_->stop();
  world.runSeconds(0.5f);
  EXPECT_NEAR(height(), top - 0.5f, 0.05f);
  EXPECT_FALSE(flight_->up || flight_->down);

  flight_->dows();
  // The player is about 1.5 above the ground and sinks 1 per second, so 2 seconds are enough to
  // touch down. flyingout is not called here: contact alone must end the flight, and the count of
  // 1 shows that it is handled once and not again on later frames.
  world.runSeconds(2);
  EXPECT_EQ(world.console().countContaining("grounded"), 1);
  EXPECT_FALSE(flight_->flying_status);
  EXPECT_FALSE(flight_->down);
  expectButtons(false);
  EXPECT_TRUE(motor->canControl);
  EXPECT_NEAR(height(), ground, 0.05f);
}

TEST_F(FlyingTest, WithoutAnActivePlayerOnlyTheButtonsChange) {
  // The holder stays but names no player. The tagged player is still in the world, so its
  // unchanged height and control below show that flying does not fall back on the tag.
  world.find("QuestManager")->getComponent<dogsactive>()->germanshepherds = {};
  const float ground = height();
  flight_->flyingin();
  EXPECT_TRUE(world.console().contains("FlyButtons: flying finds no active player"));
  expectButtons(true);
  world.runFrames(3);
  EXPECT_NEAR(height(), ground, 0.02f);
  EXPECT_TRUE(motor->canControl);
}

TEST(FlyControlsTest, SwapsGroundAndFlightControlsWhileThePlayerIsActive) {
  World world;
  GameObject& player = world.createObject("Player");
  // Here flying sits on the player itself, with no buttons, holder or motor wired; the swap needs
  // only its flying_status.
  auto* flight = player.addComponent<flying>();
  GameObject& ground = world.createObject("cfpp");
  GameObject& flyButton = world.createObject("FlyButton");
  GameObject& panel = world.createObject("FlyPanel");
  GameObject& particles = world.createObject("Particles");
  auto* swap = world.createObject("HUD").addComponent<EnableFlyControls>();
  swap->cfppButtons = Ref<GameObject>(ground);
  swap->FlyingButton = Ref<GameObject>(flyButton);
  swap->FlyingContPanel = Ref<GameObject>(panel);
  swap->flyParticles = Ref<GameObject>(particles);
  swap->player = Ref<GameObject>(player);
  // Order: ground controls, fly button, flight panel, particles. The first two go together and the
  // last two are their opposite.
  auto shown = [&] {
    return std::vector<bool>{ground.activeSelf(), flyButton.activeSelf(), panel.activeSelf(), particles.activeSelf()};
  };
  world.step();
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  flight->flyingin();
  world.step();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
  player.setActive(false);
  // The status changes while the player is inactive, so the swap has something to miss. It must
  // catch up in the first step after the player returns.
  flight->flying_status = false;
  world.step();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));  // left as they are
  player.setActive(true);
  world.step();
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
}

TEST(BikeIntroTest, PlaysOnceFromTheFrameItsLevelPartIsActive) {
  World world;
  // The explicit return type matters: without it the lambda would return a copy, and the checks
  // would not see the component in the world.
  auto sounding = [&](const char* name) -> AudioSource& {
    return *world.createObject(name).addComponent<AudioSource>();
  };
  AudioSource& bikeSound = sounding("Bike");
  AudioSource& playerSound = sounding("Player");
  AudioSource& managerSound = sounding("GameManager");
  AudioSource& cameraSound = sounding("Main Camera");
  GameObject& bike = bikeSound.gameObject();
  bike.setActive(false);
  // Starts disabled, so finding it enabled later proves that the intro switched it on.
  bikeSound.setEnabled(false);
  GameObject& level = world.createObject("Level2");
  level.setActive(false);
  auto* intro = world.createObject("Intro").addComponent<startBike>();
  intro->level = Ref<GameObject>(level);
  intro->bikePlayer = Ref<GameObject>(bike);
  intro->player = Ref<GameObject>(playerSound.gameObject());
  intro->gameManager = Ref<GameObject>(managerSound.gameObject());
  intro->mainCamera = Ref<GameObject>(cameraSound.gameObject());
  world.runSeconds(1);
  // start stays true while the intro waits for its level part and turns false once it has begun.
  EXPECT_TRUE(intro->start);
  EXPECT_FALSE(bike.activeSelf());

  level.setActive(true);
  world.step();
  EXPECT_FALSE(intro->start);
  EXPECT_TRUE(bike.activeSelf());
  EXPECT_TRUE(bikeSound.enabled());
  EXPECT_FALSE(playerSound.enabled() || managerSound.enabled() || cameraSound.enabled());
  // The intro lasts about 4 seconds: still running at 3.9, over by 4.1, when the three other
  // sounds come back.
  world.runSeconds(3.9f);
  EXPECT_TRUE(bike.activeSelf());
  world.runSeconds(0.2f);
  EXPECT_FALSE(bike.activeSelf());
  EXPECT_FALSE(bikeSound.enabled());
  EXPECT_TRUE(playerSound.enabled() && managerSound.enabled() && cameraSound.enabled());

  level.setActive(false);
  level.setActive(true);
  world.runFrames(3);
  EXPECT_FALSE(bike.activeSelf());  // once only
}

// Covers three gaps at once: the bike and the player have no AudioSource, and gameManager is not
// set at all. The level object is active from creation, so the first step begins the intro.
TEST(BikeIntroTest, MissingSoundsSkipOnlyTheirOwnStep) {
  World world;
  GameObject& bike = world.createObject("Bike");
  bike.setActive(false);
  AudioSource& cameraSound = *world.createObject("Main Camera").addComponent<AudioSource>();
  auto* intro = world.createObject("Intro").addComponent<startBike>();
  intro->level = Ref<GameObject>(world.createObject("Level"));
  intro->bikePlayer = Ref<GameObject>(bike);
  intro->player = Ref<GameObject>(world.createObject("Silent player"));
  intro->mainCamera = Ref<GameObject>(cameraSound.gameObject());
  world.step();
  EXPECT_TRUE(bike.activeSelf());
  EXPECT_FALSE(cameraSound.enabled());
  world.runSeconds(4.1f);
  EXPECT_FALSE(bike.activeSelf());
  EXPECT_TRUE(cameraSound.enabled());
}

}  // namespace
