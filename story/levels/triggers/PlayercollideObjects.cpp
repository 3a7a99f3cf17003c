#include "story/levels/triggers/PlayercollideObjects.h"

#include "common/Show.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/player/ai/AIfriendC.h"

using namespace engine;
using common::show;

namespace story {

namespace {

void place(Transform& who, const Transform& pose) { who.setPositionAndRotation(pose.position(), pose.rotation()); }

}  // namespace

// myfunctions and Other_Object are not listed: Start and OnTriggerEnter fill them while the game
// runs.
void PlayercollideObjects::Fields(FieldVisitor& v) {
  v.field("PlayerAnim", PlayerAnim);
  v.field("NotifyPanel", NotifyPanel);
  v.field("NotifyText", NotifyText);
  v.field("Arrow", Arrow);
  v.field("Cutcam1lvl11", Cutcam1lvl11);
  v.field("Cutcam2lvl11", Cutcam2lvl11);
  v.field("CatTreeModel", CatTreeModel);
  v.field("CatGroundModel", CatGroundModel);
  v.field("PlayPosition", PlayPosition);
  v.field("PickAnimation", PickAnimation);
  v.field("DropAnimation", DropAnimation);
  v.field("Bowl1", Bowl1);
  v.field("Bowl2", Bowl2);
  v.field("BowlinHand", BowlinHand);
  v.field("Cat", Cat);
  v.field("CatAnim", CatAnim);
  v.field("Cutcam1lvl12", Cutcam1lvl12);
}

void PlayercollideObjects::Start() { myfunctions = Ref<UsefulFunctions>(UsefulFunctions::Instance(world())); }

void PlayercollideObjects::useRigModel(GameObject&, Animator* animator) { PlayerAnim = Ref<Animator>(animator); }

void PlayercollideObjects::OnTriggerEnter(Collider& other) {
  if (gameObject().name() != "Player") return;
  GameObject& zone = other.gameObject();
  // A zone already being destroyed is ignored, so one zone cannot start its scene and advance the
  // arrows a second time.
  if (zone.destroying()) return;
  // Stays null for a "Path" zone and for unknown tags, which then leave without touching
  // Other_Object or the target index.
  Routine (PlayercollideObjects::*scene)() = nullptr;
  if (zone.compareTag("Talk")) scene = &PlayercollideObjects::TalkScene;
  else if (zone.compareTag("EndScene")) scene = &PlayercollideObjects::EndScene;
  else if (zone.compareTag("Pick")) scene = &PlayercollideObjects::PickFood;
  else if (zone.compareTag("Drop")) scene = &PlayercollideObjects::DropFood;
  else if (zone.compareTag("PlayKitten")) scene = &PlayercollideObjects::Playkitten;
  else if (zone.compareTag("Path")) zone.setActive(false);
  if (!scene) return;
  // Must be set before the scene starts, because firstStep takes the player's pose from this zone.
  Other_Object = Ref<GameObject>(zone);
  startRoutine((this->*scene)());
  ChangeArrow(zone);
}

void PlayercollideObjects::ChangeArrow(GameObject& zone) {
  if (UsefulFunctions* f = myfunctions.get()) {
    ++f->currentTargetIndex;
    f->SetArrowTarget(f->currentTargetIndex);
  } else {
    world().console().log("No UsefulFunctions in the scene; the arrows stay");
  }
  world().destroy(zone);
}

void PlayercollideObjects::showHud(bool shown) {
  UsefulFunctions* f = myfunctions.get();
  if (!f) return;
  if (shown) f->EnableCanvas_Hud();
  else f->DisableCanvas_Hud();
}

void PlayercollideObjects::success() {
  if (UsefulFunctions* f = myfunctions.get()) f->SuccessLevel();
}

void PlayercollideObjects::setPlayerBool(const char* name, bool value) {
  if (Animator* a = PlayerAnim.get()) a->setBool(name, value);
}

void PlayercollideObjects::firstStep() {
  show(Arrow, false);
  GameObject* zone = Other_Object.get();
  if (Transform* pose = zone ? zone->transform().child(0) : nullptr) place(transform(), *pose);
  else world().console().log("The cat zone has no pose child; the player stays");
  showHud(false);
  setPlayerBool("run", false);
  setPlayerBool("fastRun", false);
}

// Leaves the panel open; the calling scene hides it after its last line.
void PlayercollideObjects::say(const char* line) {
  show(NotifyPanel, true);
  if (Text* t = NotifyText.get()) t->text = line;
}

void PlayercollideObjects::fade() {
  if (auto* f = getComponent<Fadeinout>()) f->Enter();
  else world().console().log("No fade on the player; the cut shows");
}

Routine PlayercollideObjects::TalkScene() {
  firstStep();
  co_await WaitSeconds{1};
  say("I have lost my cat have you seen it");
  co_await WaitSeconds{2};
  say("yes ,I have seen it in the garden.may be you can find there");
  co_await WaitSeconds{2};
  say("ok thanks");
  co_await WaitSeconds{2};
  show(NotifyPanel, false);
  showHud(true);
  co_await WaitSeconds{1};
  say("Go to the Garden");
  co_await WaitSeconds{2};
  show(NotifyPanel, false);
  show(Arrow, true);
}

Routine PlayercollideObjects::EndScene() {
  firstStep();
  co_await WaitSeconds{1};
  fade();
  co_await WaitSeconds{1};
  show(Cutcam1lvl11, true);
  setPlayerBool("Shake", true);
  co_await WaitSeconds{2};
  fade();
  co_await WaitSeconds{1};
  show(Cutcam2lvl11, true);
  show(Cutcam1lvl11, false);
  show(CatTreeModel, false);
  show(CatGroundModel, true);
  setPlayerBool("Shake", false);
  setPlayerBool("Play", true);
  if (GameObject* pose = PlayPosition.get()) place(transform(), pose->transform());
  co_await WaitSeconds{3};
  show(Cutcam2lvl11, false);
  success();
}

Routine PlayercollideObjects::PickFood() {
  firstStep();
  if (Animator* a = PlayerAnim.get()) a->play(PickAnimation);
  co_await WaitSeconds{2.5f};
  show(Bowl1, false);
  show(BowlinHand, true);
  showHud(true);
  show(Arrow, true);
}

Routine PlayercollideObjects::DropFood() {
  firstStep();
  if (Animator* a = PlayerAnim.get()) a->play(DropAnimation);
  co_await WaitSeconds{1};
  show(BowlinHand, false);
  show(Bowl2, true);
  if (Animator* a = CatAnim.get()) a->setBool("Drink", true);
  co_await WaitSeconds{1};
  fade();
  co_await WaitSeconds{1};
  show(Cutcam1lvl12, true);
  co_await WaitSeconds{2};
  fade();
  co_await WaitSeconds{1};
  show(Cutcam1lvl12, false);
  if (Animator* a = CatAnim.get()) a->setBool("Drink", false);
  if (auto* follower = Cat ? Cat->getComponent<AIfriendC>() : nullptr) {
    follower->AllowFollowing = true;
    follower->setEnabled(true);
  } else {
    world().console().log("No following cat (AIfriendC) in the cat field; the cat stays");
  }
  showHud(true);
  show(Arrow, true);
}

Routine PlayercollideObjects::Playkitten() {
  showHud(false);
  showHud(true);
  co_await WaitSeconds{7};
  success();
}

}  // namespace story
