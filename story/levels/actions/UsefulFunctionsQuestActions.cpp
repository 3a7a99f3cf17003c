// The per-quest actions of UsefulFunctions: pet shop, doors, milk and tiger, doctor, bags,
// cooking, football, gardening, exercises and shopping. Each writes "action <name>" when
// it begins, so a played quest can be read from the console.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "story/levels/actions/ActionKit.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/Ikscript.h"

using namespace engine;
using namespace story::actionkit;

namespace story {

namespace {

constexpr int kPetQuest = 0;
constexpr int kShopQuest = 7;
constexpr const char* kBuyTag = "Buy";
constexpr float kBuyPanelSeconds = 3.5f;
constexpr float kShopPanelSeconds = 2;
constexpr float kDoorOpenSeconds = 2;
constexpr int kCarryLayer = 1;  // the milk and the bowl
constexpr float kPickMilkSeconds = 1;
constexpr float kBendSeconds = 1.5f;
constexpr float kBowlDownSeconds = 0.5f;
constexpr float kDoctorSeconds = 2;
constexpr float kBagSeconds = 1;
constexpr float kFireSeconds = 2;
constexpr float kBowlOnFireSeconds = 2;
constexpr float kTrowelSeconds = 1;
constexpr float kGardeningSeconds = 1.5f;
constexpr int kGardenSpotsBeforeSuccess = 3;  // the fourth spot ends the quest
// The rig model that plays the second and the third football attempt.
constexpr int kSecondAttemptModel = 3;
constexpr int kThirdAttemptModel = 4;

void setLayer(Animator* a, int layer, float weight) {
  if (a) a->setLayerWeight(layer, weight);
}
void play(Animator* a, const std::string& state) {
  if (a) a->play(state);
}

}  // namespace

// Pet shop.

void UsefulFunctions::EnableBuyButton() {
  if (buyButton) buyButton->gameObject().setActive(true);
}

void UsefulFunctions::DisableBuyButton() {
  if (buyButton) buyButton->gameObject().setActive(false);
}

void UsefulFunctions::EnableBuyPanel() { show(buyCanvas, true); }
void UsefulFunctions::DisableBuyPanel() { show(buyCanvas, false); }

// Serves two quests with one button and does nothing in any other. In quest 7 a click hides the
// button, shows the buy panel for 2 seconds and moves the arrow on one target, without ending the
// quest. In quest 0 it hands over to BuyPanel_Coroutine, which stores the pet and ends the quest.
void UsefulFunctions::BuyPet_Button_Click() {
  const int quest = keys::kQuest.get(world().prefs());
  if (quest == kShopQuest) {
    world().console().log("action BuyPet_Button_Click: paid at the counter");
    DisableBuyButton();
    startRoutine(Temp_Buy_Panel());
    // The index is raised before the arrow is set, so with currentTargetIndex at 2 the arrow goes
    // to target 3.
    ++currentTargetIndex;
    SetArrowTarget(currentTargetIndex);
    if (GameObject* zone = world().findWithTag(kBuyTag)) world().destroy(*zone);
  } else if (quest == kPetQuest) {
    world().console().log("action BuyPet_Button_Click: pet " + std::to_string(petno));
    startRoutine(BuyPanel_Coroutine());
  }
}

Routine UsefulFunctions::BuyPanel_Coroutine() {
  // The Ref is how a routine learns, after a wait, that this component is gone: it then tests
  // false and the routine returns before touching a member. Every wait in this routine that is
  // followed by member access needs that test.
  Ref<UsefulFunctions> self(this);
  // Stored before the wait, so the chosen pet is kept even if this component is destroyed during
  // the 3.5 seconds the panel is up.
  keys::kPetNo.set(world().prefs(), petno);
  EnableBuyPanel();
  // lvl1_ShopCutscene turns these particles on when it ends; the purchase turns them off again.
  show(buyParticles_Parent, false);
  co_await WaitSeconds{kBuyPanelSeconds};
  if (!self) co_return;
  DisableBuyPanel();
  SuccessLevel();
}

// The counter version of BuyPanel_Coroutine: the same panel for a shorter time, with no pet stored
// and no SuccessLevel, since paying is only one step of that quest.
Routine UsefulFunctions::Temp_Buy_Panel() {
  Ref<UsefulFunctions> self(this);
  EnableBuyPanel();
  co_await WaitSeconds{kShopPanelSeconds};
  if (!self) co_return;
  DisableBuyPanel();
}

// Doors.

Routine UsefulFunctions::OpenDoor_Coroutine(Ref<GameObject> other) {
  // Handles both directions so that collider and animation stay in step: opening switches the box
  // off and sets "RightDoor", closing does the reverse. The door is looked up on each call because
  // it may be destroyed during the wait. Capturing by reference works because the parameter lives
  // in the coroutine frame, as the lambda does.
  auto open = [&other](bool opening) {
    GameObject* door = other.get();
    if (!door) return;
    if (auto* box = door->getComponent<BoxCollider>()) box->setEnabled(!opening);
    setBool(door, "RightDoor", opening);
  };
  if (!other) co_return;
  world().console().log("action OpenDoor_Coroutine " + other->name());
  open(true);
  co_await WaitSeconds{kDoorOpenSeconds};
  // No self test is needed here, because closing uses only the door and nothing of this component.
  open(false);
}

// Not a coroutine itself: it passes on the routine made by OpenDoor_Coroutine, so both doors share
// one timing and one log line.
Routine UsefulFunctions::OpenKitchenDoor_Coroutine(Ref<GameObject> other) { return OpenDoor_Coroutine(other); }

void UsefulFunctions::PlayMainDoorAnim() {
  world().console().log("MainDoor");
  play(animatorOf(mainDoorAnim.get()), doorOpenRight);
}

// Milk, tiger and lion.

Routine UsefulFunctions::PickMilkAnimation() {
  // Asked before anything else, so a refused contact neither logs nor starts a second animation.
  // The other pick and drop actions in these quests follow the same order.
  if (!firstContact("PickMilkAnimation")) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action PickMilkAnimation");
  setLayer(questModelAnimator(), kCarryLayer, 1);
  co_await WaitSeconds{kPickMilkSeconds};
  if (!self) co_return;
  world().console().log("pickmilkAnimation");
  // The milk appears a second after the carry layer is raised, so the arm is already moving when
  // the object shows. PlayBendAndDownAnim hides it again.
  show(milkInHand, true);
}

// Runs for 2 seconds in all: at 1.5 the milk in the hand is swapped for the bowl near the tiger,
// at 2.0 the carry layer drops, the tiger gets its "eat" flag and the quest ends. The component is
// tested after both waits, since it can disappear in either.
Routine UsefulFunctions::PlayBendAndDownAnim() {
  if (!firstContact("PlayBendAndDownAnim")) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action PlayBendAndDownAnim");
  DisableCanvas_Hud();
  play(questModelAnimator(), giveMilkAnimName);
  co_await WaitSeconds{kBendSeconds};
  if (!self) co_return;
  show(milkInHand, false);
  show(bowlNearTiger, true);
  co_await WaitSeconds{kBowlDownSeconds};
  if (!self) co_return;
  // The animator is fetched again instead of being kept from before the waits, because a raw
  // pointer could outlive the model it belongs to.
  setLayer(questModelAnimator(), kCarryLayer, 0);
  setBool(lvl3_tigeridlechild.get(), "eat", true);
  SuccessLevel();
}

void UsefulFunctions::ChangeTigerSize() {
  if (!player) return;
  world().console().log("action ChangeTigerSize");
  Transform& t = player->transform();
  // Growth is added, not multiplied, so every call enlarges the player by the same amount on each
  // axis. Calls accumulate, and nothing here sets an upper limit.
  t.setLocalScale(t.localScale() + Vec3{kTigerGrowth, kTigerGrowth, kTigerGrowth});
}

void UsefulFunctions::ChangeLionTexture(int pet) {
  // A null entry leaves the current texture in place.
  if (const Texture* skin = entry(world(), lionTexures, pet, "Pet", "lionTexures")) lionMaterial.mainTexture = *skin;
}

// The doctor.

Routine UsefulFunctions::IllTessely_Coroutine() {
  if (!firstContact("IllTessely_Coroutine")) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action IllTessely_Coroutine");
  // Two separate doctor objects are swapped here: the one that follows is hidden and the one posed
  // with the patient takes over the animation.
  show(doctorFollowing, false);
  show(doctorWithIllTessely, true);
  Animator* doctor = animatorOf(doctorWithIllTessely.get());
  setLayer(doctor, kCarryLayer, 1);
  play(doctor, giveMilkAnimName);
  co_await WaitSeconds{kDoctorSeconds};
  if (!self) co_return;
  // Looked up anew after the wait; the doctor pointer from above may no longer be valid.
  setLayer(animatorOf(doctorWithIllTessely.get()), kCarryLayer, 0);
  SuccessLevel();
  world().console().log("GameSuccess");
}

// Bags: the hand reaches for the bag while it is carried.

Ikscript* UsefulFunctions::shownModelIk() {
  auto* rig = player ? player->getComponent<ChangePlayer>() : nullptr;
  GameObject* model = rig ? rig->shownModel() : nullptr;
  return model ? model->getComponentInChildren<Ikscript>(true) : nullptr;
}

Routine UsefulFunctions::PickLagguage_Coroutine(std::string name) {
  Ref<Ikscript> ik(shownModelIk());
  if (!ik) {
    world().console().log("No hand IK on the player rig; the bag " + name + " is not picked up");
    co_return;
  }
  const bool first = name == "bagIdle_p", second = name == "bagIdle2_p";
  if ((first || second) && !firstContact("PickLagguage_Coroutine " + name)) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action PickLagguage_Coroutine " + name);
  play(questModelAnimator(), "pickAndStand");
  ik->ikActive = true;
  co_await WaitSeconds{kBagSeconds};
  if (!self) co_return;
  if (first) {
    show(bagIdle1, false);
    show(bagInHand1, true);
  } else if (second) {
    show(bagIdle2, false);
    show(bagInHand2, true);
  }
}

Routine UsefulFunctions::DropLagguage_Coroutine(std::string name) {
  Ref<Ikscript> ik(shownModelIk());
  if (!ik) {
    world().console().log("No hand IK on the player rig; the bag " + name + " is not put down");
    co_return;
  }
  const bool first = name == "bag1NewPos_p", second = name == "bag2NewPos_p";
  if ((first || second) && !firstContact("DropLagguage_Coroutine " + name)) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action DropLagguage_Coroutine " + name);
  play(questModelAnimator(), "pickAndStand");
  co_await WaitSeconds{kBagSeconds};
  if (!self) co_return;
  if (ik) ik->ikActive = false;
  if (first) {
    show(bagInHand1, false);
    show(bag1NewPos, true);
  } else if (second) {
    show(bagInHand2, false);
    show(bag2NewPos, true);
  }
}

// Cooking.

Routine UsefulFunctions::SetFireOn_Coroutine() {
  if (!firstContact("SetFireOn_Coroutine")) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action SetFireOn_Coroutine");
  play(questModelAnimator(), "pickThing");
  co_await WaitSeconds{kFireSeconds};
  if (!self) co_return;
  // The flames show only once the 2 seconds given to the "pickThing" animation have passed.
  show(fireParticles, true);
}

// The bowl is one item shown through several objects: idle, in hand, on the fire and on the table.
// Each step hides one and shows the next, and the carry layer has weight 1 exactly while the step
// leaves the bowl in the hand.
void UsefulFunctions::PickBowl() {
  if (!firstContact("PickBowl")) return;
  world().console().log("pick bowl");
  setLayer(questModelAnimator(), kCarryLayer, 1);
  show(bowlIdle, false);
  show(bowlInHand, true);
}

// The bowl rests on the fire for 2 seconds and then returns to the hand by itself, so
// Bowl_On_Table can follow. The HUD is off for that time and comes back with the bowl.
Routine UsefulFunctions::DropBowl_Coroutine() {
  if (!firstContact("DropBowl_Coroutine")) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action DropBowl_Coroutine");
  setLayer(questModelAnimator(), kCarryLayer, 0);
  show(bowlInHand, false);
  show(bowlOnFire, true);
  DisableCanvas_Hud();
  co_await WaitSeconds{kBowlOnFireSeconds};
  if (!self) co_return;
  EnableCanvas_Hud();
  show(bowlOnFire, false);
  show(bowlInHand, true);
  setLayer(questModelAnimator(), kCarryLayer, 1);
}

void UsefulFunctions::Bowl_On_Table() {
  if (!firstContact("Bowl_On_Table")) return;
  world().console().log("action Bowl_On_Table");
  show(bowlInHand, false);
  show(bowlOnTable, true);
  setLayer(questModelAnimator(), kCarryLayer, 0);
}

// Football.

void UsefulFunctions::ChangeFootBallPlayer() {
  auto* body = ball ? ball->getComponent<Rigidbody>() : nullptr;
  if (!body) {
    world().console().log("No football with a rigid body in the scene; the goal is not counted");
    return;
  }
  ++footBallPlayerIndex;
  world().console().log("action ChangeFootBallPlayer: goal " + std::to_string(footBallPlayerIndex));
  for (const Ref<GameObject>& fellow : aiFollowPlayer) {
    if (!fellow) continue;
    fellow->setActive(false);
    if (followPoint) fellow->transform().setPosition(followPoint->transform().position());
  }
  auto showFellows = [&](std::initializer_list<int> which, int model) {
    for (int i : which)
      if (const Ref<GameObject>* fellow = entry(world(), aiFollowPlayer, i, "Fellow player", "aiFollowPlayer"))
        show(*fellow, true);
    if (auto* rig = player ? player->getComponent<ChangePlayer>() : nullptr) rig->ActivePlayerWithIndex(model);
  };
  if (footBallPlayerIndex == 1) showFellows({0, 2}, kSecondAttemptModel);
  else if (footBallPlayerIndex == 2) showFellows({0, 1}, kThirdAttemptModel);
  if (resetBallPos) ball->transform().setPosition(resetBallPos->transform().position());
  // The ball waits at its start point for the next kick, without the speed it came in with.
  body->setConstraints(RigidbodyConstraints::FreezeAll);
  body->setVelocity({0, 0, 0});
  body->setAngularVelocity({0, 0, 0});
  if (static_cast<std::size_t>(footBallPlayerIndex) >= aiFollowPlayer.size()) SuccessLevel();
}

// Gardening.

Routine UsefulFunctions::PickFromGroundLvl6() {
  if (!firstContact("PickFromGroundLvl6")) co_return;
  Ref<UsefulFunctions> self(this);
  world().console().log("action PickFromGroundLvl6");
  play(questModelAnimator(), "pickAndStand");
  co_await WaitSeconds{kTrowelSeconds};
  if (!self) co_return;
  show(garden_trowel_inHand, true);
}

Routine UsefulFunctions::StartGardning() {
  // One spot is worked at a time: a second contact while the player kneels is the same spot.
  if (gardening_) {
    world().console().log("StartGardning is still running; the second contact is ignored");
    co_return;
  }
  Ref<UsefulFunctions> self(this);
  gardening_ = true;
  // Counted when the work starts but compared after the wait: spots 1 to 3 give the HUD back and
  // go on, and at spot 4 the test 4 > 3 holds.
  ++countCuttingTrees;
  world().console().log("action StartGardning: spot " + std::to_string(countCuttingTrees));
  DisableCanvas_Hud();
  play(questModelAnimator(), "Gardening");
  co_await WaitSeconds{kGardeningSeconds};
  if (!self) co_return;
  gardening_ = false;
  EnableCanvas_Hud();
  if (countCuttingTrees > kGardenSpotsBeforeSuccess) SuccessLevel();
}

// Exercise.

void UsefulFunctions::StartExcercise(int no) {
  // Exercises are numbered from 1, so 0 falls into the default branch and is only logged.
  switch (no) {
    case 1: startRoutine(Excercise1()); break;
    case 2: startRoutine(Excercise2()); break;
    case 3: startRoutine(Excercise3()); break;
    default: world().console().log("No exercise " + std::to_string(no) + "; nothing starts");
  }
}

// Only the third exercise passes true for last and so closes the session; the first lasts 6
// seconds, the others 3. Nothing here chains them, each has to be started through its own number.
Routine UsefulFunctions::Excercise1() { return Exercise("one", 6, false); }
Routine UsefulFunctions::Excercise2() { return Exercise("two", 3, false); }
Routine UsefulFunctions::Excercise3() { return Exercise("three", 3, true); }

// The flag must outlive the wait, because only the pointer is kept in the coroutine frame. The
// string literals passed by the three callers do.
Routine UsefulFunctions::Exercise(const char* flag, float seconds, bool last) {
  Ref<UsefulFunctions> self(this);
  world().console().log(std::string("action exercise ") + flag);
  for (const Ref<GameObject>& person : excercisePerson) setBool(person.get(), flag, true);
  co_await WaitSeconds{seconds};
  if (!self) co_return;
  // Clears the same flag that was set before the wait, so no one is left in this exercise when the
  // next one begins.
  for (const Ref<GameObject>& person : excercisePerson) setBool(person.get(), flag, false);
  if (!last) co_return;
  show(excerciseCanvas, false);
  show(tesselyExcercise, false);
  // The player comes back as the exercise figure and its camera go, and before SuccessLevel runs.
  show(player, true);
  show(excercise_Cam, false);
  EnableCanvas_Hud();
  SuccessLevel();
}

// Shopping.

void UsefulFunctions::EnableShoppingCanvas() {
  world().console().log("action EnableShoppingCanvas");
  DisableCanvas_Hud();
  show(shoppingCanvas, true);
}

void UsefulFunctions::DisableShoppingCanvas() {
  EnableCanvas_Hud();
  show(shoppingCanvas, false);
}

void UsefulFunctions::FinishToShop() {
  world().console().log("action FinishToShop");
  // Closing the canvas also restores the HUD, so the quest ends with the normal screen back.
  DisableShoppingCanvas();
  SuccessLevel();
}

}  // namespace story
