// The per-quest actions: what each shows, hides, plays and reports, on its timeline, and
// what a second contact or a missing reference does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/PrefStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "tests/story/levels/actions/ActionsKit.h"

using namespace engine;
using actionstest::ActionsLevel;

namespace {

class QuestActionsTest : public ActionsLevel {
 public:
  // Starts the level in `quest`; the frame runs the starts.
  void startQuest(int quest) { start(quest); }
  // Consecutive runs add up, and the tests use this to bracket a moment: run(0.9f) followed by
  // run(0.2f) checks just before and just after one second. Changing a delay in an action means
  // moving both sides of its bracket.
  void run(float seconds) { world.runSeconds(seconds); }
};

// The checks fall at 1, 3.4 and 3.6 seconds after the click. In quest 0 the panel is still open at
// 3.4, and by 3.6 it has closed and success is reported. In quest 7 it is already closed at 3.4,
// and the click moves guidance to the second target instead of ending the quest. Quest 4 opens no
// panel at all.
TEST_F(QuestActionsTest, TheBuyButtonBuysThePetInQuest0PaysInQuest7AndDoesNothingElsewhere) {
  struct Case {
    int quest;
    bool panelAfter1s, panelAfter3s, success, advanced;
  };
  const Case cases[] = {{0, true, true, true, false}, {7, true, false, false, true}, {4, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("quest " + std::to_string(c.quest));
    struct Level : QuestActionsTest {
      void TestBody() override {}
    } level;
    level.uf->buyButton = Ref<Button>(level.make("BuyButton").addComponent<Button>());
    level.uf->buyCanvas = level.ref("BuyPanel", false);
    level.uf->buyParticles_Parent = level.ref("Particles");
    // This stands for the shop zone the player is in. Paying in quest 7 must remove it, while the
    // other two quests leave it in the world.
    GameObject& zone = level.make("1_p");
    zone.setTag("Buy");
    level.giveTargets(c.quest, 2);
    level.uf->petno = 2;
    level.startQuest(c.quest);
    level.call("BuyPet_Button_Click");
    level.run(1);
    EXPECT_EQ(shown(level.uf->buyCanvas), c.panelAfter1s);
    EXPECT_EQ(shown(level.uf->buyButton->gameObject()), c.quest != 7);
    EXPECT_EQ(level.uf->currentTargetIndex, c.advanced ? 1 : 0);
    EXPECT_EQ(shown(level.uf->currentTargets[1]), c.advanced);
    EXPECT_EQ(level.world.find("1_p") == nullptr, c.advanced) << "the shop zone goes";
    level.run(2.4f);
    EXPECT_EQ(shown(level.uf->buyCanvas), c.panelAfter3s);
    EXPECT_FALSE(level.qm->isSuccess);
    level.run(0.2f);
    EXPECT_EQ(level.qm->isSuccess, c.success);
    EXPECT_FALSE(shown(level.uf->buyCanvas));
    // The preference reads 0 when it was never written, so the chosen pet 2 must be stored by the
    // purchase in quest 0 and by neither of the other quests.
    EXPECT_EQ(level.world.prefs().getInt("petno"), c.quest == 0 ? 2 : 0);
    EXPECT_EQ(shown(level.uf->buyParticles_Parent), c.quest != 0);
  }
}

TEST_F(QuestActionsTest, ThreeGoalsChangeTheFellowPlayersAndTheModelAndTheThirdEndsTheQuest) {
  for (int i = 0; i < 3; ++i) uf->aiFollowPlayer.push_back(ref("Fellow" + std::to_string(i)));
  uf->ball = ref("Ball");
  auto* ballBody = uf->ball->addComponent<Rigidbody>();
  ballBody->setUseGravity(false);
  uf->resetBallPos = ref("BallStart");
  uf->resetBallPos->transform().setPosition({0, 0, 5});
  uf->followPoint = ref("Bench");
  uf->followPoint->transform().setPosition({-3, 0, 0});
  startQuest(6);
  struct Goal {
    std::vector<bool> fellows;
    int model;
    bool success;
  };
  const Goal goals[] = {{{true, false, true}, 3, false}, {{true, true, false}, 4, false}, {{false, false, false}, 4, true}};
  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE("goal " + std::to_string(g + 1));
    uf->ball->transform().setPosition({9, 0, 9});
    ballBody->setVelocity({0, 0, 4});
    ballBody->setConstraints(RigidbodyConstraints::None);
    call("ChangeFootBallPlayer");
    EXPECT_EQ(uf->footBallPlayerIndex, g + 1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(shown(uf->aiFollowPlayer[static_cast<std::size_t>(i)]), goals[g].fellows[static_cast<std::size_t>(i)])
          << "fellow " << i;
      EXPECT_EQ(uf->aiFollowPlayer[static_cast<std::size_t>(i)]->transform().position(), (Vec3{-3, 0, 0}));
    }
    EXPECT_EQ(change->GetActivePlayerIndex(), goals[g].model);
    EXPECT_EQ(uf->ball->transform().position(), (Vec3{0, 0, 5}));
    EXPECT_EQ(ballBody->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(ballBody->velocity(), (Vec3{0, 0, 0}));
    EXPECT_EQ(qm->isSuccess, goals[g].success);
  }
}

// The ball object exists but has no Rigidbody. The goal must be refused before the counter moves,
// so footBallPlayerIndex stays 0.
TEST_F(QuestActionsTest, AGoalWithoutABallBodyIsNotCounted) {
  uf->ball = ref("Ball");
  startQuest(6);
  call("ChangeFootBallPlayer");
  EXPECT_EQ(uf->footBallPlayerIndex, 0);
  EXPECT_EQ(lines("No football with a rigid body in the scene; the goal is not counted"), 1);
}

TEST_F(QuestActionsTest, TheFourthGardeningSpotEndsTheQuestAndTheFifthReportsAgain) {
  uf->garden_trowel_inHand = ref("Trowel", false);
  startQuest(5);
  // Quest 5 is played by model 2. The pose starts at once, but the trowel appears in the hand only
  // about a second later, between the checks at 0.9 and 1.1.
  call("PickFromGroundLvl6");
  EXPECT_EQ(model(2).currentStateName(), "pickAndStand");
  run(0.9f);
  EXPECT_FALSE(shown(uf->garden_trowel_inHand));
  run(0.2f);
  EXPECT_TRUE(shown(uf->garden_trowel_inHand));
  for (int spot = 1; spot <= 5; ++spot) {
    SCOPED_TRACE("spot " + std::to_string(spot));
    // Cleared for each spot so that spot 5 has to report success by itself and cannot pass on the
    // flag set by spot 4.
    qm->isSuccess = false;
    call("StartGardning");
    call("StartGardning");  // a second contact with the same spot
    EXPECT_EQ(uf->countCuttingTrees, spot);
    EXPECT_EQ(model(2).currentStateName(), "Gardening");
    // The joystick is hidden a frame after the HUD, so one frame must pass before both are
    // checked.
    world.step();
    EXPECT_FALSE(shown(hudCanvas));
    EXPECT_FALSE(shown(joystick));
    // This wait also lets the action finish. Without it the next spot would count as a contact
    // during a running action and countCuttingTrees would fall behind.
    run(1.5f);
    EXPECT_TRUE(shown(hudCanvas));
    EXPECT_TRUE(shown(joystick));
    EXPECT_EQ(qm->isSuccess, spot >= 4);
  }
  EXPECT_EQ(lines("StartGardning is still running; the second contact is ignored"), 5);
}

TEST_F(QuestActionsTest, FourMeatZonesGrowThePlayerBy1Point2OnEachAxis) {
  startQuest(4);
  for (int i = 0; i < 4; ++i) call("ChangeTigerSize");
  const Vec3 s = rig->transform().localScale();
  // The rig starts at scale 1, so growing by 1.2 in total gives 2.2. The tolerance allows for
  // rounding as the four float additions build up.
  EXPECT_NEAR(s.x, 2.2f, 1e-5f);
  EXPECT_NEAR(s.y, 2.2f, 1e-5f);
  EXPECT_NEAR(s.z, 2.2f, 1e-5f);
}

TEST_F(QuestActionsTest, MilkIsPickedUpThenGivenToTheTigerWhichEatsAndTheQuestEnds) {
  uf->milkInHand = ref("Milk", false);
  uf->bowlNearTiger = ref("TigerBowl", false);
  uf->lvl3_tigeridlechild = ref("Tiger");
  Animator& tiger = actionstest::addModelAnimator(*uf->lvl3_tigeridlechild);
  // The name must match a state in the kit's animator, or the pose checks below could not find it
  // playing.
  uf->giveMilkAnimName = "Give";
  startQuest(3);  // played by model 1
  call("PickMilkAnimation");
  EXPECT_EQ(model(1).getLayerWeight(1), 1.f);
  run(1.05f);
  EXPECT_TRUE(shown(uf->milkInHand));
  EXPECT_EQ(lines("pickmilkAnimation"), 1);
  call("PickMilkAnimation");  // a second contact with the milk
  // The wait is as long as the first pickup took, so a second one wrongly accepted would have had
  // time to write its log line.
  run(1.05f);
  EXPECT_EQ(lines("pickmilkAnimation"), 1);

  call("PlayBendAndDownAnim");
  EXPECT_EQ(model(1).currentStateName(), "Give");
  EXPECT_FALSE(shown(hudCanvas));
  // After the bend starts, the milk is still in the hand at 1.45 seconds and has become the
  // tiger's bowl at 1.55. The carry layer, the eating and the success follow by 2.05, so the quest
  // must not end at the moment of the handover.
  run(1.45f);
  EXPECT_TRUE(shown(uf->milkInHand));
  run(0.1f);
  EXPECT_FALSE(shown(uf->milkInHand));
  EXPECT_TRUE(shown(uf->bowlNearTiger));
  EXPECT_FALSE(qm->isSuccess);
  run(0.5f);
  EXPECT_EQ(model(1).getLayerWeight(1), 0.f);
  EXPECT_TRUE(tiger.getBool("eat"));
  EXPECT_TRUE(qm->isSuccess);
  EXPECT_FALSE(shown(hudCanvas)) << "the success sequence follows";
}

TEST_F(QuestActionsTest, BagsArePickedAndPutDownByTheZonesName) {
  uf->bagIdle1 = ref("Bag1");
  uf->bagInHand1 = ref("Bag1Hand", false);
  uf->bag1NewPos = ref("Bag1Down", false);
  uf->bagIdle2 = ref("Bag2");
  uf->bagInHand2 = ref("Bag2Hand", false);
  uf->bag2NewPos = ref("Bag2Down", false);
  startQuest(0);
  struct Case {
    const char* op;
    const char* name;
    bool ik;
    std::vector<const GameObject*> shownAfter;
  };
  // The rows run in order and build on each other. Bag 1 goes from idle to hand to its new place,
  // then bag 2 does the same. The unknown name someBag_p still switches the hand IK on but moves
  // no bag, and the repeated bagIdle_p changes nothing.
  const Case cases[] = {
      {"PickLagguage_Coroutine", "bagIdle_p", true, {&*uf->bagInHand1, &*uf->bagIdle2}},
      {"DropLagguage_Coroutine", "bag1NewPos_p", false, {&*uf->bag1NewPos, &*uf->bagIdle2}},
      {"PickLagguage_Coroutine", "bagIdle2_p", true, {&*uf->bag1NewPos, &*uf->bagInHand2}},
      {"DropLagguage_Coroutine", "bag2NewPos_p", false, {&*uf->bag1NewPos, &*uf->bag2NewPos}},
      {"PickLagguage_Coroutine", "someBag_p", true, {&*uf->bag1NewPos, &*uf->bag2NewPos}},
      {"PickLagguage_Coroutine", "bagIdle_p", false, {&*uf->bag1NewPos, &*uf->bag2NewPos}},  // again
  };
  const GameObject* bags[] = {&*uf->bagIdle1, &*uf->bagInHand1, &*uf->bag1NewPos,
                              &*uf->bagIdle2, &*uf->bagInHand2, &*uf->bag2NewPos};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.name);
    // The IK flag and the pose are reset before each row, so the refused sixth row must show both
    // untouched by its call instead of inheriting them from the fifth.
    ik->ikActive = false;
    model(0).play("Idle");
    const std::string actionLine = std::string("action ") + c.op + " " + c.name;
    // The log is counted before and after the call because bagIdle_p appears in two rows; a plain
    // count of one could not tell which of them acted.
    const int before = lines(actionLine);
    call(c.op, std::string(c.name));
    const bool acted = lines(actionLine) > before;
    if (acted) {
      EXPECT_EQ(model(0).currentStateName(), "pickAndStand");
    }
    run(1.05f);
    EXPECT_EQ(ik->ikActive, c.ik);
    for (const GameObject* bag : bags) {
      // Bags missing from the row's list must be hidden, so the check also catches a bag that is
      // shown in two places at once.
      const bool want = std::find(c.shownAfter.begin(), c.shownAfter.end(), bag) != c.shownAfter.end();
      EXPECT_EQ(shown(bag), want) << bag->name();
    }
  }
  EXPECT_EQ(lines("PickLagguage_Coroutine bagIdle_p was already done; the second contact is ignored"), 1);
}

TEST_F(QuestActionsTest, WithoutTheHandIkTheBagStaysWhereItIs) {
  uf->bagIdle1 = ref("Bag1");
  uf->bagInHand1 = ref("Bag1Hand", false);
  // Destroyed before the start, so the level comes up without the IK. The bag must then stay
  // visible on the ground, not vanish without reaching the hand.
  world.destroy(ik->gameObject());
  startQuest(0);
  call("PickLagguage_Coroutine", std::string("bagIdle_p"));
  run(1.1f);
  EXPECT_TRUE(shown(uf->bagIdle1));
  EXPECT_FALSE(shown(uf->bagInHand1));
  EXPECT_EQ(lines("No hand IK on the player rig; the bag bagIdle_p is not picked up"), 1);
}

TEST_F(QuestActionsTest, CookingLightsTheBurnerWarmsTheBowlAndServesIt) {
  uf->fireParticles = ref("Flame", false);
  uf->bowlIdle = ref("Bowl");
  uf->bowlInHand = ref("BowlHand", false);
  uf->bowlOnFire = ref("BowlFire", false);
  uf->bowlOnTable = ref("BowlTable", false);
  startQuest(9);  // played by model 0
  call("SetFireOn_Coroutine");
  EXPECT_EQ(model(0).currentStateName(), "pickThing");
  // The flame lights about two seconds after the pose begins, bracketed by the checks at 1.9 and
  // 2.1.
  run(1.9f);
  EXPECT_FALSE(shown(uf->fireParticles));
  run(0.2f);
  EXPECT_TRUE(shown(uf->fireParticles));
  call("PickBowl");
  EXPECT_EQ(model(0).getLayerWeight(1), 1.f);
  EXPECT_FALSE(shown(uf->bowlIdle));
  EXPECT_TRUE(shown(uf->bowlInHand));
  call("DropBowl_Coroutine");
  EXPECT_EQ(model(0).getLayerWeight(1), 0.f);
  EXPECT_TRUE(shown(uf->bowlOnFire));
  EXPECT_FALSE(shown(uf->bowlInHand));
  EXPECT_FALSE(shown(hudCanvas));
  // Nobody picks the bowl up from the burner: after about two seconds the drop action itself
  // returns it to the hand, raises the carry layer again and brings back the HUD.
  run(2.05f);
  EXPECT_TRUE(shown(hudCanvas));
  EXPECT_FALSE(shown(uf->bowlOnFire));
  EXPECT_TRUE(shown(uf->bowlInHand));
  EXPECT_EQ(model(0).getLayerWeight(1), 1.f);
  call("Bowl_On_Table");
  EXPECT_FALSE(shown(uf->bowlInHand));
  EXPECT_TRUE(shown(uf->bowlOnTable));
  EXPECT_EQ(model(0).getLayerWeight(1), 0.f);
  call("PickBowl");  // the bowl was handed over once
  EXPECT_FALSE(shown(uf->bowlInHand));
  EXPECT_EQ(lines("pick bowl"), 1);
}

TEST_F(QuestActionsTest, TheExercisesRunTheirGroupsBoolAndOnlyTheThirdEndsTheQuest) {
  for (int i = 0; i < 2; ++i) {
    GameObject& person = make("Person" + std::to_string(i));
    actionstest::addModelAnimator(person);
    uf->excercisePerson.push_back(Ref<GameObject>(person));
  }
  uf->excercise_Cam = ref("ExerciseCam");
  uf->tesselyExcercise = ref("ExerciseGroup");
  uf->excerciseCanvas = ref("ExerciseButtons");
  startQuest(8);
  // The second person is the one read, so a bool that was set on just the first of the group would
  // be noticed.
  Animator& person = *uf->excercisePerson[1]->getComponent<Animator>();
  // The player is hidden by hand so that his return can be credited to the end of exercise 3.
  rig->setActive(false);
  // Exercises 1 and 3 are started together and 7 is refused. At 3.05 seconds exercise 3 has ended,
  // closed the exercise view and reported success, while exercise 1 is still running; it stops
  // during the next three seconds.
  call("StartExcercise", 1);
  call("StartExcercise", 3);
  call("StartExcercise", 7);
  EXPECT_TRUE(person.getBool("one"));
  EXPECT_TRUE(person.getBool("three"));
  run(3.05f);
  EXPECT_TRUE(person.getBool("one"));
  EXPECT_FALSE(person.getBool("three"));
  EXPECT_TRUE(qm->isSuccess);
  EXPECT_FALSE(shown(uf->excercise_Cam));
  EXPECT_FALSE(shown(uf->tesselyExcercise));
  EXPECT_FALSE(shown(uf->excerciseCanvas));
  EXPECT_TRUE(shown(rig));
  EXPECT_TRUE(shown(hudCanvas));
  run(3);
  EXPECT_FALSE(person.getBool("one"));
  // The flag still holds the success of exercise 3 and must be cleared before exercise 2 can show
  // that it ends without one.
  qm->isSuccess = false;
  call("StartExcercise", 2);
  EXPECT_TRUE(person.getBool("two"));
  run(3.05f);
  EXPECT_FALSE(person.getBool("two"));
  EXPECT_FALSE(qm->isSuccess);
  EXPECT_EQ(lines("No exercise 7; nothing starts"), 1);
}

TEST_F(QuestActionsTest, TheDoctorTreatsTheIllTessalyOnceAndTheQuestEnds) {
  uf->doctorFollowing = ref("Doctor");
  uf->doctorWithIllTessely = ref("DoctorTreating", false);
  Animator& doctor = actionstest::addModelAnimator(*uf->doctorWithIllTessely);
  // The doctor plays the same named pose that the player uses for giving the milk, so this one
  // field serves both actions.
  uf->giveMilkAnimName = "Give";
  startQuest(8);
  call("IllTessely_Coroutine");
  // A second contact while the treatment runs. It must not add another report, which the single
  // GameSuccess line at the end confirms.
  call("IllTessely_Coroutine");
  EXPECT_FALSE(shown(uf->doctorFollowing));
  EXPECT_TRUE(shown(uf->doctorWithIllTessely));
  EXPECT_EQ(doctor.getLayerWeight(1), 1.f);
  EXPECT_EQ(doctor.currentStateName(), "Give");
  run(1.9f);
  EXPECT_FALSE(qm->isSuccess);
  run(0.2f);
  EXPECT_EQ(doctor.getLayerWeight(1), 0.f);
  EXPECT_TRUE(qm->isSuccess);
  EXPECT_EQ(lines("GameSuccess"), 1);
}

TEST_F(QuestActionsTest, ADoorOpensForTwoSecondsWithItsColliderOff) {
  startQuest(1);
  // Both operations must keep the same timing, and each gets a new door so that the second cannot
  // pass on what the first left behind. The collider stays off while the door is open and returns
  // when the bool is cleared, between 1.9 and 2.1 seconds.
  for (const char* op : {"OpenDoor_Coroutine", "OpenKitchenDoor_Coroutine"}) {
    SCOPED_TRACE(op);
    GameObject& door = make(std::string("Door") + op);
    auto* box = door.addComponent<BoxCollider>();
    Animator& anim = actionstest::addModelAnimator(door);
    call(op, Ref<GameObject>(door));
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(anim.getBool("RightDoor"));
    run(1.9f);
    EXPECT_TRUE(anim.getBool("RightDoor"));
    run(0.2f);
    EXPECT_FALSE(anim.getBool("RightDoor"));
    EXPECT_TRUE(box->enabled());
  }
  uf->mainDoorAnim = ref("MainDoor");
  Animator& main = actionstest::addModelAnimator(*uf->mainDoorAnim);
  // The main door plays a state chosen by this name instead of setting the RightDoor bool, so the
  // name has to exist in the kit's animator.
  uf->doorOpenRight = "DoorOpen";
  call("PlayMainDoorAnim");
  EXPECT_EQ(main.currentStateName(), "DoorOpen");
  EXPECT_EQ(lines("MainDoor"), 1);
}

TEST_F(QuestActionsTest, TheShoppingListSwapsWithTheHudAndFinishingEndsTheQuest) {
  uf->shoppingCanvas = ref("ShoppingList", false);
  startQuest(10);
  call("EnableShoppingCanvas");
  world.step();
  EXPECT_TRUE(shown(uf->shoppingCanvas));
  EXPECT_FALSE(shown(hudCanvas));
  EXPECT_FALSE(shown(joystick));
  // No frame is run after this call: the list closes, the HUD and joystick return and success is
  // reported before it comes back.
  call("FinishToShop");
  EXPECT_FALSE(shown(uf->shoppingCanvas));
  EXPECT_TRUE(shown(hudCanvas));
  EXPECT_TRUE(shown(joystick));
  EXPECT_TRUE(qm->isSuccess);
}

TEST_F(QuestActionsTest, TheLionsSkinIsTakenByPetNumberWithinTheList) {
  uf->lionTexures = {{"LionGold", 64, 64}, {"LionWhite", 64, 64}};
  startQuest(0);
  call("ChangeLionTexture", 1);
  EXPECT_EQ(uf->lionMaterial.mainTexture.name, "LionWhite");
  // With two textures the valid numbers are 0 and 1, so 2 is the first past the end and -1 the
  // first below. Both must keep the skin set before.
  for (int bad : {2, -1}) {
    call("ChangeLionTexture", bad);
    EXPECT_EQ(uf->lionMaterial.mainTexture.name, "LionWhite");
  }
  EXPECT_EQ(lines("Pet 2 has no entry in lionTexures (2 entries); skipped"), 1);
  EXPECT_EQ(lines("Pet -1 has no entry in lionTexures (2 entries); skipped"), 1);
}

}  // namespace
