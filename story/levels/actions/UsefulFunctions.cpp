#include "story/levels/actions/UsefulFunctions.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Vehicle.h"
#include "story/levels/actions/ActionKit.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/props/arrow.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/SelectedCharacter.h"

using namespace engine;
using namespace story::actionkit;

namespace story {

namespace {

constexpr const char* kArrowTag = "arrow";
constexpr const char* kArrowCarTag = "arrowCar";
constexpr int kPoseLayer = 2;  // the pose layer of quest 3
constexpr int kPoseQuest = 3;
constexpr int kGiftQuest = 1;
constexpr int kNoStepQuest = 4;  // the rig climbs no steps in quest 4

}  // namespace

// The quoted names in the Fields methods are the keys of the stored data; renaming one cuts the
// member off from values saved under the old key.
void UsefulFunctions::ArrowTargets::Fields(FieldVisitor& v) { v.field("targets", targets); }

void UsefulFunctions::Conversations::Fields(FieldVisitor& v) {
  v.field("person1Image", person1Image);
  v.field("person2Image", person2Image);
  v.field("convoText", convoText);
  v.field("isTwoPerson", isTwoPerson);
}

void UsefulFunctions::Material::Fields(FieldVisitor& v) { v.field("mainTexture", mainTexture); }

// Plain methods are bound directly. Routines go through runHere, runHereOn (object argument) or
// runHereWith (text argument), which pass the Routine to startRoutine on this component.
// ChangeVehiclePosition and StartConversations are bound to private adapters, because their public
// forms take a raw pointer and a Conversations, while the operations carry an object or a text.
void UsefulFunctions::Describe(TypeBuilder<UsefulFunctions>& t) {
  using U = UsefulFunctions;
  // Guidance, car and HUD.
  t.op("SetArrowTarget", &U::SetArrowTarget)
      .op("SuccessLevel", &U::SuccessLevel)
      .op("GameFail", &U::GameFail)
      .op("EnableVehicle", &U::EnableVehicle)
      .op("EnablePlayer", &U::EnablePlayer)
      .op("ChangeVehiclePosition", &U::changeVehiclePositionTo)
      .op("ChangePlayerPos", &U::ChangePlayerPos)
      .op("EnableCarControls", &U::EnableCarControls)
      .op("DisableCarControls", &U::DisableCarControls)
      .op("StopCar", &U::StopCar)
      .op("MoveCar", &U::MoveCar)
      .op("EnableCanvas_Hud", &U::EnableCanvas_Hud)
      .op("DisableCanvas_Hud", &U::DisableCanvas_Hud)
      .op("DisableJoyStick_Coroutine", &U::runHere<&U::DisableJoyStick_Coroutine>)
      .op("DisableObjects", &U::DisableObjects)
      .op("EnableObjects", &U::EnableObjects)
      .op("DisableButton", &U::DisableButton);
  // Per-quest actions.
  t.op("EnableBuyButton", &U::EnableBuyButton)
      .op("DisableBuyButton", &U::DisableBuyButton)
      .op("EnableBuyPanel", &U::EnableBuyPanel)
      .op("DisableBuyPanel", &U::DisableBuyPanel)
      .op("BuyPet_Button_Click", &U::BuyPet_Button_Click)
      .op("BuyPanel_Coroutine", &U::runHere<&U::BuyPanel_Coroutine>)
      .op("Temp_Buy_Panel", &U::runHere<&U::Temp_Buy_Panel>)
      .op("OpenDoor_Coroutine", &U::runHereOn<&U::OpenDoor_Coroutine>)
      .op("OpenKitchenDoor_Coroutine", &U::runHereOn<&U::OpenKitchenDoor_Coroutine>)
      .op("PlayMainDoorAnim", &U::PlayMainDoorAnim)
      .op("PickMilkAnimation", &U::runHere<&U::PickMilkAnimation>)
      .op("PlayBendAndDownAnim", &U::runHere<&U::PlayBendAndDownAnim>)
      .op("ChangeTigerSize", &U::ChangeTigerSize)
      .op("ChangeLionTexture", &U::ChangeLionTexture)
      .op("IllTessely_Coroutine", &U::runHere<&U::IllTessely_Coroutine>)
      .op("PickLagguage_Coroutine", &U::runHereWith<&U::PickLagguage_Coroutine>)
      .op("DropLagguage_Coroutine", &U::runHereWith<&U::DropLagguage_Coroutine>)
      .op("SetFireOn_Coroutine", &U::runHere<&U::SetFireOn_Coroutine>)
      .op("PickBowl", &U::PickBowl)
      .op("DropBowl_Coroutine", &U::runHere<&U::DropBowl_Coroutine>)
      .op("Bowl_On_Table", &U::Bowl_On_Table)
      .op("ChangeFootBallPlayer", &U::ChangeFootBallPlayer)
      .op("PickFromGroundLvl6", &U::runHere<&U::PickFromGroundLvl6>)
      .op("StartGardning", &U::runHere<&U::StartGardning>)
      .op("StartExcercise", &U::StartExcercise)
      .op("Excercise1", &U::runHere<&U::Excercise1>)
      .op("Excercise2", &U::runHere<&U::Excercise2>)
      .op("Excercise3", &U::runHere<&U::Excercise3>)
      .op("EnableShoppingCanvas", &U::EnableShoppingCanvas)
      .op("DisableShoppingCanvas", &U::DisableShoppingCanvas)
      .op("FinishToShop", &U::FinishToShop);
  // Conversations and cutscenes.
  t.op("StartConversations", &U::startConversationNamed)
      .op("StartReception_Convo", &U::StartReception_Convo)
      .op("StartCutscene_Coroutine", &U::runHere<&U::StartCutscene_Coroutine>)
      .op("CutScene_lvlnew", &U::runHere<&U::CutScene_lvlnew>)
      .op("secondLvlCutscene_Coroutine", &U::runHere<&U::secondLvlCutscene_Coroutine>)
      .op("Off_Run_Animator", &U::Off_Run_Animator)
      .op("lvl1_ShopCutscene", &U::runHere<&U::lvl1_ShopCutscene>)
      .op("lvl2_carCutscene", &U::runHere<&U::lvl2_carCutscene>);
}

// Visits the references and lists set up in the scene. Run-time state stays out: currentTargets,
// arrow and arrowCar are filled by Start, and counters such as meatCounter begin at their
// defaults.
void UsefulFunctions::Fields(FieldVisitor& v) {
  v.field("player", player);
  v.field("PlayerAnim", PlayerAnim);
  v.field("activePlayerIndex", activePlayerIndex);
  v.field("PlayerCamera", PlayerCamera);
  v.field("vehicleCamera", vehicleCamera);
  v.field("PlayerVehicleParent", PlayerVehicleParent);
  v.field("mainVehicle", mainVehicle);
  v.field("vehiclePosition", vehiclePosition);
  v.field("playerpos", playerpos);
  v.field("gift", gift);
  v.field("canvas_hud", canvas_hud);
  v.field("joystic", joystic);
  v.field("carCanvas", carCanvas);
  v.field("touchJoystick", touchJoystick);
  v.field("arrowTargets", arrowTargets);
  v.field("buyButton", buyButton);
  v.field("buyCanvas", buyCanvas);
  v.field("buyParticles_Parent", buyParticles_Parent);
  v.field("mainDoorAnim", mainDoorAnim);
  v.field("doorOpenRight", doorOpenRight);
  v.field("lionMaterial", lionMaterial);
  v.field("lionTexures", lionTexures);
  v.field("milkInHand", milkInHand);
  v.field("giveMilkAnimName", giveMilkAnimName);
  v.field("bowlNearTiger", bowlNearTiger);
  v.field("lvl3_tigeridlechild", lvl3_tigeridlechild);
  v.field("followObjectParentLvl1", followObjectParentLvl1);
  v.field("followTesselyLvl1", followTesselyLvl1);
  v.field("followObject_parent", followObject_parent);
  v.field("doctorFollowing", doctorFollowing);
  v.field("doctorWithIllTessely", doctorWithIllTessely);
  v.field("bagIdle1", bagIdle1);
  v.field("bagInHand1", bagInHand1);
  v.field("bag1NewPos", bag1NewPos);
  v.field("bagIdle2", bagIdle2);
  v.field("bagInHand2", bagInHand2);
  v.field("bag2NewPos", bag2NewPos);
  v.field("fireParticles", fireParticles);
  v.field("bowlIdle", bowlIdle);
  v.field("bowlInHand", bowlInHand);
  v.field("bowlOnFire", bowlOnFire);
  v.field("bowlOnTable", bowlOnTable);
  v.field("aiFollowPlayer", aiFollowPlayer);
  v.field("ball", ball);
  v.field("resetBallPos", resetBallPos);
  v.field("followPoint", followPoint);
  v.field("garden_trowel_inHand", garden_trowel_inHand);
  v.field("tesselyExcercise", tesselyExcercise);
  v.field("excercise_Cam", excercise_Cam);
  v.field("excercisePerson", excercisePerson);
  v.field("excerciseCanvas", excerciseCanvas);
  v.field("shoppingCanvas", shoppingCanvas);
  v.field("converationPanel", converationPanel);
  v.field("conversText", conversText);
  v.field("person1Image", person1Image);
  v.field("person2Image", person2Image);
  v.field("strtCutsceneCam", strtCutsceneCam);
  v.field("walkingWomen", walkingWomen);
  v.field("shopCutscene", shopCutscene);
  v.field("carCutscene_parent", carCutscene_parent);
  v.field("shopConversations", shopConversations);
  v.field("receptionConvo", receptionConvo);
  v.field("receptionConvoWithSon", receptionConvoWithSon);
  v.field("roomConvo", roomConvo);
  v.field("innerKitchen_convo", innerKitchen_convo);
  v.field("talkWithOldMan", talkWithOldMan);
  v.field("talkWithGirl", talkWithGirl);
  v.field("tesselyAndSonConvo", tesselyAndSonConvo);
  v.field("second_LvlConvo", second_LvlConvo);
}

UsefulFunctions* UsefulFunctions::Instance(World& world) { return sceneInstance<UsefulFunctions>(world); }

// Order matters: the targets and both arrows must be in place before SetArrowTarget reads them.
void UsefulFunctions::Start() {
  const int quest = keys::kQuest.get(world().prefs());
  // With 12 entries and quest 12, entry logs the miss and returns null; currentTargets stays
  // empty, 0 is logged, and SetArrowTarget(0) returns because 0 >= 0.
  if (const ArrowTargets* targets = entry(world(), arrowTargets, quest, "Quest", "arrowTargets"))
    currentTargets = targets->targets;
  world().console().log("arrow targets: " + std::to_string(currentTargets.size()));
  arrow = Ref<GameObject>(world().findWithTag(kArrowTag));
  arrowCar = Ref<GameObject>(world().findWithTag(kArrowCarTag));
  SetArrowTarget(currentTargetIndex);
  // The list entry may itself hold no object; ChangeVehiclePosition then gets null and leaves the
  // car in place.
  if (const Ref<GameObject>* carSpot = entry(world(), vehiclePosition, quest, "Quest", "vehiclePosition"))
    ChangeVehiclePosition(carSpot->get());
  // Quest 3 needs its pose layer at full weight from the start, and shows the gift here; quest 1
  // shows it in ChangeVehiclePosition.
  if (quest == kPoseQuest) {
    if (Animator* model = questModelAnimator()) model->setLayerWeight(kPoseLayer, 1);
    show(gift, true);
  }
  if (quest == kNoStepQuest) {
    if (auto* controller = player ? player->getComponent<CharacterController>() : nullptr) controller->stepOffset = 0;
  }
}

std::optional<int> UsefulFunctions::questModelIndex(int quest) {
  const int* model = entry(world(), activePlayerIndex, quest, "Quest", "activePlayerIndex");
  if (!model) return std::nullopt;
  if (*model != 0) return *model;
  const auto chosen =
      world().system<SelectedCharacter>().indexInto(SelectedCharacter::kCharacters, "the rig's characters");
  if (!chosen) return std::nullopt;
  return static_cast<int>(*chosen);
}

GameObject* UsefulFunctions::questModel() {
  const std::optional<int> model = questModelIndex(keys::kQuest.get(world().prefs()));
  if (!model) return nullptr;
  auto* rig = player ? player->getComponent<ChangePlayer>() : nullptr;
  if (!rig) {
    world().console().log("No ChangePlayer on the level's player rig; no quest model");
    return nullptr;
  }
  const ChangePlayer::Players* entryOfModel = entry(world(), rig->players, *model, "Model", "ChangePlayer.players");
  return entryOfModel ? entryOfModel->mainPlayer.get() : nullptr;
}

// animatorOf accepts null, so a missing model passes through as a null Animator.
Animator* UsefulFunctions::questModelAnimator() { return animatorOf(questModel()); }

Animator* UsefulFunctions::shownModelAnimator() {
  auto* rig = player ? player->getComponent<ChangePlayer>() : nullptr;
  GameObject* model = rig ? rig->shownModel() : nullptr;
  return model ? animatorOf(model) : PlayerAnim.get();
}

void UsefulFunctions::SetArrowTarget(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= currentTargets.size()) return;
  GameObject* next = currentTargets[static_cast<std::size_t>(index)].get();
  if (!next || next->destroying()) return;
  next->setActive(true);
  for (const Ref<GameObject>& pointer : {arrow, arrowCar})
    if (story::arrow* a = pointer ? pointer->getComponent<story::arrow>() : nullptr) a->target = Ref<GameObject>(next);
  world().console().log("arrow target " + std::to_string(index) + ": " + next->name());
}

void UsefulFunctions::ChangeVehiclePosition(GameObject* newPos) {
  // Comes before the check below, so quest 1 shows its gift even when there is no car or spot to
  // place it on.
  if (keys::kQuest.get(world().prefs()) == kGiftQuest) show(gift, true);
  if (!newPos || !mainVehicle) {
    world().console().log("No car or car position in the scene; the car stays where it is");
    return;
  }
  // Copies the position only; the car keeps its rotation.
  mainVehicle->transform().setPosition(newPos->transform().position());
}

void UsefulFunctions::changeVehiclePositionTo(Ref<GameObject> newPos) { ChangeVehiclePosition(newPos.get()); }

// Only raises a flag on the driver. The arrows are looked up by tag again, so hiding them works
// even if Start has not stored them; a tag without an object gives null, which showFirstChild
// ignores.
void UsefulFunctions::SuccessLevel() {
  if (QuestManager* driver = QuestManager::Instance(world())) driver->isSuccess = true;
  else world().console().log("No level driver in the scene; the success is not reported");
  world().console().log("success reported");
  showFirstChild(world().findWithTag(kArrowTag), false);
  showFirstChild(world().findWithTag(kArrowCarTag), false);
}

// Unlike a success, a failure is passed on by a direct call, and without a driver nothing happens.
void UsefulFunctions::GameFail() {
  if (QuestManager* driver = QuestManager::Instance(world())) driver->GameOver();
}

void UsefulFunctions::EnableVehicle() {
  // Checked before any switch: hiding the player camera with no vehicle camera to replace it would
  // leave the player without a view.
  if (!vehicleCamera) {
    world().console().log("No vehicle camera in the scene; the player stays on foot");
    return;
  }
  show(PlayerVehicleParent, true);
  show(PlayerCamera, false);
  show(vehicleCamera, true);
  show(player, false);
  // The joystick routine started here runs on this component and not on the rig, so hiding the rig
  // just before does not depend on it.
  EnableCarControls();
  showFirstChild(arrow.get(), false);
  showFirstChild(arrowCar.get(), true);
  world().console().log("in the car");
}

void UsefulFunctions::EnablePlayer() {
  // Moves the rig while it is still hidden, so that it appears at the exit point and not where the
  // player got in.
  ChangePlayerPos();
  // A missing vehicle camera does not end the call, unlike in EnableVehicle: getting back on foot
  // must still work.
  if (vehicleCamera) show(vehicleCamera, false);
  else world().console().log("No vehicle camera in the scene; only the player camera is switched");
  show(PlayerCamera, true);
  show(player, true);
  DisableCarControls();
  // Quest 3 gets the same pose weight as in Start, applied once the rig is shown again.
  if (keys::kQuest.get(world().prefs()) == kPoseQuest) {
    if (Animator* model = questModelAnimator()) model->setLayerWeight(kPoseLayer, 1);
  }
  showFirstChild(arrow.get(), true);
  showFirstChild(arrowCar.get(), false);
  world().console().log("on foot");
}

// Needs both references; playerpos is read at the moment of the call, so an exit point that moves
// along with the car gives its current place.
void UsefulFunctions::ChangePlayerPos() {
  if (player && playerpos) player->transform().setPosition(playerpos->transform().position());
  else world().console().log("No car exit point in the scene; the player stays where it is");
}

// The canvas and the car's input go on at once, while the joystick goes off after the routine's
// wait.
void UsefulFunctions::EnableCarControls() {
  startRoutine(DisableJoyStick_Coroutine());
  if (Canvas* c = carCanvas.get()) c->setEnabled(true);
  carReadsControls(true);
}

void UsefulFunctions::DisableCarControls() {
  show(joystic, true);
  if (Canvas* c = carCanvas.get()) c->setEnabled(false);
  carReadsControls(false);
}

// Touches only the input flag of the Vehicle; the body keeps its speed and constraints, which
// StopCar and MoveCar handle.
void UsefulFunctions::carReadsControls(bool on) {
  if (auto* car = mainVehicle ? mainVehicle->getComponent<Vehicle>() : nullptr) car->canControl = on;
}

void UsefulFunctions::StopCar() {
  if (auto* body = mainVehicle ? mainVehicle->getComponent<Rigidbody>() : nullptr)
    body->setConstraints(RigidbodyConstraints::FreezeAll);
}

void UsefulFunctions::MoveCar() {
  if (auto* body = mainVehicle ? mainVehicle->getComponent<Rigidbody>() : nullptr)
    body->setConstraints(RigidbodyConstraints::None);
}

void UsefulFunctions::EnableCanvas_Hud() {
  show(canvas_hud, true);
  show(joystic, true);
}

// The HUD canvas hides immediately, but the joystick waits for the routine.
void UsefulFunctions::DisableCanvas_Hud() {
  show(canvas_hud, false);
  startRoutine(DisableJoyStick_Coroutine());
}

Routine UsefulFunctions::DisableJoyStick_Coroutine() {
  Ref<UsefulFunctions> self(this);
  co_await WaitSeconds{0};
  if (!self) co_return;
  show(joystic, false);
  if (Animator* animator = shownModelAnimator()) {
    animator->setBool("run", false);
    animator->setBool("fastRun", false);
  }
}

void UsefulFunctions::DisableObjects(Ref<GameObject> obj) { show(obj, false); }
void UsefulFunctions::EnableObjects(Ref<GameObject> obj) { show(obj, true); }

void UsefulFunctions::DisableButton(Ref<GameObject> current) {
  // The button stays visible and only stops taking presses; an empty reference or an object
  // without a Button is ignored.
  if (auto* button = current ? current->getComponent<Button>() : nullptr) button->interactable = false;
}

// Guards one-time actions by name. The first call with a given text inserts it and returns true;
// the second finds it in the set, logs and returns false. Different texts do not affect each
// other, so each action needs its own.
bool UsefulFunctions::firstContact(const std::string& action) {
  // insert reports in second whether the name was new, so testing and recording happen in one
  // step.
  if (given_.insert(action).second) return true;
  world().console().log(action + " was already done; the second contact is ignored");
  return false;
}

}  // namespace story
