// The level actions' start by quest, the guidance-target chain, the car entry and exit, the
// HUD switches, the success report, and the names the trigger handlers reach them by.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/PrefStore.h"
#include "platform/packages/Vehicle.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "tests/story/levels/actions/ActionsKit.h"

using namespace engine;
using actionstest::ActionsLevel;

namespace {

using GuidanceTest = ActionsLevel;

// Quests 0 to 11 have entries in the kit's tables; 12 and -1 lie just outside on either side and
// must leave the car, the gift and the arrow untouched while logging the skip.
TEST_F(GuidanceTest, TheStartTakesTheQuestsTargetsPlacesTheCarAndRunsTheQuest3And4Steps) {
  struct Case {
    int quest;
    int targets;
    bool carPlaced;
    bool gift;
    bool poseLayer;  // layer 2 of the quest model at full weight
    bool noSteps;
  };
  // Quest 1 differs from quest 0 by the gift, quest 3 adds the pose layer, and quest 4 has an
  // entry with no targets but still gets its car placed. That last row separates an empty target
  // list from a missing entry.
  const Case cases[] = {{0, 2, true, false, false, false},  {1, 3, true, true, false, false},
                        {3, 1, true, true, true, false},    {4, 0, true, false, false, true},
                        {11, 4, true, false, false, false}, {12, 0, false, false, false, false},
                        {-1, 0, false, false, false, false}};
  // Each quest needs its own level: the start runs once per level load.
  for (const Case& c : cases) {
    SCOPED_TRACE("quest " + std::to_string(c.quest));
    // The fixture inherits a pure virtual TestBody() from the test framework, so an empty override
    // is needed before a level can be created as a plain local object.
    struct Level : ActionsLevel {
      void TestBody() override {}
    } level;
    // giveTargets() indexes arrowTargets without a range check, so the two quests outside the
    // table must not reach it.
    if (c.quest >= 0 && c.quest < 12) level.giveTargets(c.quest, c.targets);
    level.start(c.quest);
    EXPECT_EQ(level.lines("arrow targets: " + std::to_string(c.targets)), 1);
    EXPECT_EQ(level.uf->currentTargets.size(), std::size_t(c.targets));
    if (c.targets > 0) {
      EXPECT_TRUE(shown(level.uf->currentTargets[0]));
      EXPECT_EQ(level.arrowTarget(level.arrow), level.uf->currentTargets[0].get());
    } else {
      EXPECT_EQ(level.arrowTarget(level.arrow), nullptr);
    }
    // The kit puts car spot i at x = 100 + i, so quest 3 expects 103; a car that was not placed
    // stays at x = 0.
    EXPECT_EQ(level.car->transform().position().x, c.carPlaced ? float(100 + c.quest) : 0.f);
    EXPECT_EQ(shown(level.uf->gift), c.gift);
    // Model 1 is the one activePlayerIndex gives for quest 3. Quest 1 uses the same model and
    // expects weight 0, so the pose depends on the quest and not on the model.
    EXPECT_EQ(level.model(1).getLayerWeight(2), c.poseLayer ? 1.f : 0.f);
    // Comparing two booleans checks both directions: the step offset is zero in quest 4 and must
    // be nonzero in the other rows.
    EXPECT_EQ(level.rig->getComponent<CharacterController>()->stepOffset == 0, c.noSteps);
    if (!c.carPlaced) {
      EXPECT_EQ(level.lines("Quest " + std::to_string(c.quest) + " has no entry in arrowTargets (12 entries); skipped"),
                1);
      EXPECT_EQ(level.uf->questModel(), nullptr);
    }
  }
}

TEST_F(GuidanceTest, SetArrowTargetShowsOneTargetAndTurnsBothArrowsOrDoesNothing) {
  auto targets = giveTargets(2, 4);
  start(2);
  // Index 2 is a reference whose object was destroyed and index 3 one that was emptied. Both are
  // inside the list, so a range check alone would not stop them.
  world.destroy(*targets[2]);
  uf->currentTargets[3].reset();  // an empty entry
  world.step();
  struct Case {
    int index;
    GameObject* shownTarget;  // null: nothing happens
  };
  // The valid index comes first on purpose: after it both arrows hold T1, so the single value
  // saved in "before" can check both of them in the later rows. Index 4 is the first one past the
  // end of the four entries.
  const Case cases[] = {{1, targets[1]}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {-1, nullptr}, {40, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    GameObject* before = arrowTarget(arrow);
    call("SetArrowTarget", c.index);
    if (c.shownTarget) {
      EXPECT_TRUE(shown(c.shownTarget));
      EXPECT_EQ(arrowTarget(arrow), c.shownTarget);
      EXPECT_EQ(arrowTarget(arrowCar), c.shownTarget);
      EXPECT_TRUE(shown(targets[0])) << "the previous target is left alone";
    } else {
      EXPECT_EQ(arrowTarget(arrow), before);
      EXPECT_EQ(arrowTarget(arrowCar), before);
    }
  }
}

// With two targets, the first advance turns the arrows to T1, and the second and third ask for
// indexes 2 and 3, which do not exist. The log must show T1 once and nothing for index 2.
TEST_F(GuidanceTest, AdvancingPastTheLastTargetLeavesTheArrowsOnIt) {
  auto targets = giveTargets(5, 2);
  start(5);
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE("advance " + std::to_string(step));
    // The caller moves the index on before the call, and SetArrowTarget does not pull it back into
    // range, so it ends at 3 with a list of two.
    ++uf->currentTargetIndex;
    call("SetArrowTarget", uf->currentTargetIndex);
    if (step <= 2) world.destroy(*targets[static_cast<std::size_t>(step - 1)]);  // the reached zone goes
    world.step();
  }
  EXPECT_EQ(uf->currentTargetIndex, 3);
  EXPECT_EQ(lines("arrow target 1: T1"), 1);
  EXPECT_EQ(lines("arrow target 2"), 0);
}

using CarTest = ActionsLevel;

TEST_F(CarTest, GettingInAndOutSwitchesCamerasPlayerControlsAndArrows) {
  auto* drive = car->addComponent<Vehicle>();
  // Starting from false makes the later true the work of EnableVehicle.
  drive->canControl = false;
  start(2);
  call("EnableVehicle");
  world.step();
  EXPECT_TRUE(shown(uf->PlayerVehicleParent));
  EXPECT_FALSE(shown(playerCamera));
  EXPECT_TRUE(shown(uf->vehicleCamera));
  EXPECT_FALSE(shown(rig));
  EXPECT_TRUE(carControls->enabled());
  EXPECT_TRUE(drive->canControl) << "the car reads its controls while driven";
  EXPECT_FALSE(shown(joystick)) << "the joystick goes a frame later";
  EXPECT_FALSE(pointerShown(arrow));
  EXPECT_TRUE(pointerShown(arrowCar));

  // The car is moved off its quest spot so that the last check can tell a car left alone from one
  // put back at x = 102. The player must appear at the exit marker, wherever the car stands.
  car->transform().setPosition({7, 0, 7});
  call("EnablePlayer");
  EXPECT_EQ(rig->transform().position(), (Vec3{50, 0, 60}));
  EXPECT_TRUE(shown(playerCamera));
  EXPECT_FALSE(shown(uf->vehicleCamera));
  EXPECT_TRUE(shown(rig));
  EXPECT_FALSE(carControls->enabled());
  EXPECT_FALSE(drive->canControl) << "and no more once parked";
  EXPECT_TRUE(shown(joystick));
  EXPECT_TRUE(pointerShown(arrow));
  EXPECT_FALSE(pointerShown(arrowCar));
  EXPECT_TRUE(shown(uf->PlayerVehicleParent)) << "the car stays where it was left";
  EXPECT_EQ(car->transform().position(), (Vec3{7, 0, 7}));
}

// No frame runs here: EnablePlayer is called directly after the preference changes, so it must
// look up the quest at the time of the call. The weight 0.25 is neither off nor full, so a write
// of either value would show. Quest 3 sets model 1 to 1, while quest 2 leaves model 2 at 0.25.
TEST_F(CarTest, GettingOutInQuest3PutsThePoseLayerBackOnlyThere) {
  for (int quest : {3, 2}) {
    SCOPED_TRACE("quest " + std::to_string(quest));
    world.prefs().setInt("Quest", quest);
    for (Animator* m : models) m->setLayerWeight(2, 0.25f);
    uf->EnablePlayer();
    const int questModel = uf->activePlayerIndex[static_cast<std::size_t>(quest)];
    EXPECT_EQ(model(questModel).getLayerWeight(2), quest == 3 ? 1.f : 0.25f);
  }
}

TEST_F(CarTest, WithoutAVehicleCameraThePlayerStaysOnFootAndTheExitStillPutsHimBack) {
  uf->vehicleCamera.reset();
  start(0);
  call("EnableVehicle");
  EXPECT_TRUE(shown(rig));
  EXPECT_TRUE(shown(playerCamera));
  EXPECT_FALSE(carControls->enabled());
  EXPECT_EQ(lines("No vehicle camera in the scene; the player stays on foot"), 1);
  // The player is hidden by hand, as if he were in the car, because the refused entry left him
  // visible. Getting out must work without the vehicle camera too.
  rig->setActive(false);
  call("EnablePlayer");
  EXPECT_TRUE(shown(rig));
  EXPECT_EQ(rig->transform().position(), (Vec3{50, 0, 60}));
}

TEST_F(CarTest, StopAndMoveFreezeAndReleaseTheCarAndItCanBePlacedByName) {
  start(0);
  call("StopCar");
  EXPECT_EQ(carBody->constraints(), RigidbodyConstraints::FreezeAll);
  call("MoveCar");
  EXPECT_EQ(carBody->constraints(), RigidbodyConstraints::None);
  call("ChangeVehiclePosition", uf->vehiclePosition[7]);
  EXPECT_EQ(car->transform().position(), (Vec3{107, 0, 0}));
}

using HudTest = ActionsLevel;

TEST_F(HudTest, HidingAndShowingInOneFrameEndsWithTheHudShownAndTheJoystickHidden) {
  start(0);
  model(0).setBool("run", true);
  model(0).setBool("fastRun", true);
  call("DisableCanvas_Hud");
  EXPECT_FALSE(shown(hudCanvas));
  call("EnableCanvas_Hud");
  EXPECT_TRUE(shown(joystick));
  // Hiding the joystick is delayed by a frame, so it lands after the immediate show and wins. The
  // running flags are set beforehand to prove that hiding the HUD also stops the run animation.
  world.step();
  EXPECT_TRUE(shown(hudCanvas));
  EXPECT_FALSE(shown(joystick));
  EXPECT_FALSE(model(0).getBool("run"));
  EXPECT_FALSE(model(0).getBool("fastRun"));
}

TEST_F(HudTest, ObjectAndButtonSwitchesForTheScene) {
  start(0);
  Ref<GameObject> thing = ref("Thing");
  call("DisableObjects", thing);
  EXPECT_FALSE(shown(thing));
  call("EnableObjects", thing);
  EXPECT_TRUE(shown(thing));
  // The operation is sent the object and not the button, so the Button has to be a component of
  // that same object.
  auto* button = thing->addComponent<Button>();
  call("DisableButton", thing);
  EXPECT_FALSE(button->interactable);
}

using SuccessTest = ActionsLevel;

TEST_F(SuccessTest, SuccessSetsTheDriversFlagAndHidesBothArrowsEveryTime) {
  start(0);
  call("SuccessLevel");
  EXPECT_TRUE(qm->isSuccess);
  EXPECT_FALSE(pointerShown(arrow));
  EXPECT_FALSE(pointerShown(arrowCar));
  // Clearing the flag between the calls shows that success is not remembered: a second report sets
  // it again and writes its own log line.
  qm->isSuccess = false;
  call("SuccessLevel");
  EXPECT_TRUE(qm->isSuccess);
  EXPECT_EQ(lines("success reported"), 2);
}

TEST_F(SuccessTest, AnArrowHiddenByAConversationIsNotFoundAndKeepsItsPointer) {
  start(0);
  // Only the parent is hidden. pointerShown() reads the child's own flag, so the result tells
  // whether SuccessLevel reached the pointer, whatever the state of the parent.
  arrow->setActive(false);
  uf->SuccessLevel();
  arrow->setActive(true);
  EXPECT_TRUE(pointerShown(arrow));
  EXPECT_FALSE(pointerShown(arrowCar));
}

TEST_F(SuccessTest, GameFailReportsTheFailureToTheDriver) {
  start(0);
  // The kit leaves the driver's Joystick empty, so the test hands it the same object that
  // UsefulFunctions holds.
  qm->Joystick = uf->joystic;
  call("GameFail");
  EXPECT_FALSE(shown(joystick));
  EXPECT_EQ(qm->skipvalue(), 1);
}

// What the trigger handlers, the goal, the arrows and the scene's buttons call by name.
TEST(UsefulFunctionsOperations, EveryOperationIsReachableByNameWithItsArgumentKind) {
  // Callers send these names as plain strings, so a renamed operation or a changed parameter type
  // still compiles. When an operation changes, its row here and the strings in its callers must
  // change with it.
  const std::pair<const char*, ArgKind> ops[] = {
      {"SetArrowTarget", ArgKind::Int},           {"SuccessLevel", ArgKind::None},
      {"GameFail", ArgKind::None},                {"EnableVehicle", ArgKind::None},
      {"EnablePlayer", ArgKind::None},            {"ChangeVehiclePosition", ArgKind::Object},
      {"ChangePlayerPos", ArgKind::None},         {"EnableCarControls", ArgKind::None},
      {"DisableCarControls", ArgKind::None},      {"StopCar", ArgKind::None},
      {"MoveCar", ArgKind::None},                 {"EnableCanvas_Hud", ArgKind::None},
      {"DisableCanvas_Hud", ArgKind::None},       {"DisableJoyStick_Coroutine", ArgKind::None},
      {"DisableObjects", ArgKind::Object},        {"EnableObjects", ArgKind::Object},
      {"DisableButton", ArgKind::Object},         {"EnableBuyButton", ArgKind::None},
      {"DisableBuyButton", ArgKind::None},        {"EnableBuyPanel", ArgKind::None},
      {"DisableBuyPanel", ArgKind::None},         {"BuyPet_Button_Click", ArgKind::None},
      {"BuyPanel_Coroutine", ArgKind::None},      {"Temp_Buy_Panel", ArgKind::None},
      {"OpenDoor_Coroutine", ArgKind::Object},    {"OpenKitchenDoor_Coroutine", ArgKind::Object},
      {"PlayMainDoorAnim", ArgKind::None},        {"PickMilkAnimation", ArgKind::None},
      {"PlayBendAndDownAnim", ArgKind::None},     {"ChangeTigerSize", ArgKind::None},
      {"ChangeLionTexture", ArgKind::Int},        {"IllTessely_Coroutine", ArgKind::None},
      {"PickLagguage_Coroutine", ArgKind::Text},  {"DropLagguage_Coroutine", ArgKind::Text},
      {"SetFireOn_Coroutine", ArgKind::None},     {"PickBowl", ArgKind::None},
      {"DropBowl_Coroutine", ArgKind::None},      {"Bowl_On_Table", ArgKind::None},
      {"ChangeFootBallPlayer", ArgKind::None},    {"PickFromGroundLvl6", ArgKind::None},
      {"StartGardning", ArgKind::None},           {"StartExcercise", ArgKind::Int},
      {"Excercise1", ArgKind::None},              {"Excercise2", ArgKind::None},
      {"Excercise3", ArgKind::None},              {"EnableShoppingCanvas", ArgKind::None},
      {"DisableShoppingCanvas", ArgKind::None},   {"FinishToShop", ArgKind::None},
      {"StartConversations", ArgKind::Text},      {"StartReception_Convo", ArgKind::None},
      {"StartCutscene_Coroutine", ArgKind::None}, {"CutScene_lvlnew", ArgKind::None},
      {"secondLvlCutscene_Coroutine", ArgKind::None}, {"Off_Run_Animator", ArgKind::None},
      {"lvl1_ShopCutscene", ArgKind::None},       {"lvl2_carCutscene", ArgKind::None},
  };
  const TypeInfo& type = typeOf<story::UsefulFunctions>();
  for (const auto& [name, kind] : ops) {
    SCOPED_TRACE(name);
    const Operation* op = type.operation(name);
    // A missing name has to end the test here, since the next line reads through the pointer. A
    // wrong argument kind is only recorded, and the loop goes on.
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arg, kind);
  }
}

}  // namespace
