#include "story/levels/triggers/PlayerCollider.h"

#include <string>

#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/packages/CarCamera.h"
#include "platform/packages/Vehicle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace story {

using A = PlayerCollider::Advance;
// The first row whose tag matches is the only one run, so a tag belongs in the table once. A row
// with A::No leaves the zone in place unless its method destroys it, as illTessely, bowlTable and
// detectExercise do.
const PlayerCollider::Row PlayerCollider::kRows[32] = {
    {"sitInCar", false, A::Yes, &PlayerCollider::sitInCar},
    {"sitOutCar", false, A::Yes, &PlayerCollider::sitOutCar},
    {"mallOutside", true, A::Yes, &PlayerCollider::mallOutside},
    {"mallInside", true, A::Yes, &PlayerCollider::mallInside},
    {"mallCounter", true, A::Yes, &PlayerCollider::mallCounter},
    {"Buy", true, A::No, &PlayerCollider::buy},
    {"RightDoor", true, A::No, &PlayerCollider::rightDoor},
    {"kitchenDoor", true, A::No, &PlayerCollider::kitchenDoor},
    {"houseOutside", true, A::Yes, &PlayerCollider::houseOutside},
    {"milkParticles", true, A::Yes, &PlayerCollider::milkParticles},
    {"milkToTiger", true, A::Yes, &PlayerCollider::milkToTiger},
    {"followTiger", true, A::Yes, &PlayerCollider::nothing},
    {"pickPoint", true, A::Yes, &PlayerCollider::nothing},
    {"success", true, A::Yes, &PlayerCollider::success},
    {"reception", true, A::Yes, &PlayerCollider::reception},
    {"ball", true, A::No, &PlayerCollider::ball},
    {"meat", true, A::Yes, &PlayerCollider::meat},
    {"illTessely", true, A::No, &PlayerCollider::illTessely},
    {"path", false, A::Yes, &PlayerCollider::nothing},
    {"roomParticles", false, A::No, &PlayerCollider::roomParticles},
    {"innerKitchen", false, A::Yes, &PlayerCollider::innerKitchen},
    {"pickBag", false, A::Yes, &PlayerCollider::pickBag},
    {"talkWithPeople", false, A::Yes, &PlayerCollider::talkWithPeople},
    {"nearBurner", false, A::Yes, &PlayerCollider::nearBurner},
    {"bowl_idle", false, A::Yes, &PlayerCollider::bowlIdle},
    {"bowl_burner", false, A::Yes, &PlayerCollider::bowlBurner},
    // Advances inside its action, before the success.
    {"bowl_table", false, A::No, &PlayerCollider::bowlTable},
    {"meetTessely", false, A::No, &PlayerCollider::meetTessely},
    {"pickFromDown", false, A::Yes, &PlayerCollider::pickFromDown},
    {"gardningParticle", false, A::Yes, &PlayerCollider::gardening},
    {"DetectExcercise", false, A::No, &PlayerCollider::detectExercise},
    {"buyShopping", false, A::Yes, &PlayerCollider::buyShopping},
};

void PlayerCollider::Describe(TypeBuilder<PlayerCollider>&) {}

void PlayerCollider::Fields(FieldVisitor& v) {
  v.field("myfunctions", myfunctions);
  v.field("Fadeobject", Fadeobject);
}

// Replaces whatever reference the field held before with the scene's instance.
void PlayerCollider::Start() { myfunctions = Ref<UsefulFunctions>(UsefulFunctions::Instance(world())); }

bool PlayerCollider::ownIsPlayer() const { return gameObject().name() == kPlayerName; }

void PlayerCollider::OnTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (zone.destroying()) return;
  for (const Row& row : kRows) {
    if (!zone.compareTag(row.tag)) continue;
    if (row.onlyPlayer && !ownIsPlayer()) return;
    if (!myfunctions) {
      world().console().log(std::string("No UsefulFunctions in the scene; the zone \"") + row.tag + "\" does nothing");
      return;
    }
    (this->*row.act)(*myfunctions, zone);
    if (row.advance == Advance::Yes) ChangeArrow(zone);
    return;
  }
}

void PlayerCollider::OnTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag("Buy") || !ownIsPlayer()) return;
  if (UsefulFunctions* f = myfunctions.get()) f->DisableBuyButton();
}

void PlayerCollider::ChangeArrow(GameObject& zone) {
  if (UsefulFunctions* f = myfunctions.get()) {
    ++f->currentTargetIndex;
    f->SetArrowTarget(f->currentTargetIndex);
  }
  world().destroy(zone);
}

// The member pointer lets one method switch any object field of UsefulFunctions; name serves only
// the log line and must be kept in step with the field.
void PlayerCollider::showActionObject(Ref<GameObject> UsefulFunctions::*field, const char* name, bool shown) {
  UsefulFunctions* f = myfunctions.get();
  if (!f) return;
  if (GameObject* o = (f->*field).get())
    o->setActive(shown);
  else
    world().console().log(std::string("UsefulFunctions.") + name + " is not set in the scene; skipped");
}

void PlayerCollider::showCat(bool shown) {
  QuestManager* driver = QuestManager::Instance(world());
  if (GameObject* cat = driver ? driver->Cat.get() : nullptr) cat->setActive(shown);
  else world().console().log("No cat in the level driver; skipped");
}

// Entering the car hides the quest's followers; leaving it shows them again, except the
// first quest's group, which stays behind.
void PlayerCollider::followersForCar(int quest, bool shown) {
  // Quests not listed have no followers to switch, and 8 and 9 share the cat alone.
  switch (quest) {
    case 0:
      showActionObject(&UsefulFunctions::followTesselyLvl1, "followTesselyLvl1", shown);
      showActionObject(&UsefulFunctions::followObjectParentLvl1, "followObjectParentLvl1", false);
      showCat(shown);
      break;
    case 3: showActionObject(&UsefulFunctions::followObject_parent, "followObject_parent", shown); break;
    case 7: showActionObject(&UsefulFunctions::doctorFollowing, "doctorFollowing", shown); break;
    case 8:
    case 9: showCat(shown); break;
    default: break;
  }
}

void PlayerCollider::sitInCar(UsefulFunctions& f, GameObject&) {
  followersForCar(keys::kQuest.get(world().prefs()), false);
  f.EnableVehicle();
}

void PlayerCollider::sitOutCar(UsefulFunctions&, GameObject&) { startRoutine(changeCamera()); }

Routine PlayerCollider::changeCamera() {
  Ref<PlayerCollider> self(this);
  const int quest = keys::kQuest.get(world().prefs());
  GameObject* car = myfunctions ? myfunctions->mainVehicle.get() : nullptr;
  Ref<Vehicle> engine(car ? car->getComponent<Vehicle>() : nullptr);
  if (Vehicle* v = engine.get()) v->KillEngine();
  if (car) {
    if (Transform* part = car->transform().child(kCarHiddenChild)) part->gameObject().setActive(false);
  }
  if (UsefulFunctions* f = myfunctions.get()) {
    f->StopCar();
    f->DisableCarControls();
  }
  Ref<CarCamera> camera(world().findObjectOfType<CarCamera>());
  if (CarCamera* c = camera.get()) c->TopView();
  else world().console().log("No car camera in the scene; the car exit keeps the view");
  co_await WaitSeconds{kTopViewSeconds};
  if (!self) co_return;

  Fadeinout* fade = Fadeobject ? Fadeobject->getComponent<Fadeinout>() : nullptr;
  if (fade) fade->Exit();
  else world().console().log("No fade on the car exit's fade object; the cut shows");
  co_await WaitSeconds{kFadeSeconds};
  if (!self) co_return;

  if (CarCamera* c = camera.get()) c->ThirdPersonView();
  if (UsefulFunctions* f = myfunctions.get()) f->MoveCar();
  co_await WaitSeconds{kThirdPersonSeconds};
  if (!self) co_return;

  if (UsefulFunctions* f = myfunctions.get()) f->EnablePlayer();
  if (Vehicle* v = engine.get()) v->StartEngine();
  followersForCar(quest, true);
}

void PlayerCollider::mallOutside(UsefulFunctions&, GameObject& zone) {
  if (Transform* pose = zone.transform().child(kMallPoseChild)) transform().setPosition(pose->position());
  else world().console().log("The mall zone " + zone.name() + " has no fourth child; the player stays");
}

void PlayerCollider::mallInside(UsefulFunctions& f, GameObject& zone) {
  mallOutside(f, zone);
  world().console().log(zone.name());
}

void PlayerCollider::mallCounter(UsefulFunctions& f, GameObject&) { f.StartConversations(f.shopConversations); }

void PlayerCollider::buy(UsefulFunctions& f, GameObject& zone) {
  const std::string& name = zone.name();
  const int pet = name == "1_p" ? 0 : name == "2_p" ? 1 : name == "3_p" ? 2 : -1;
  if (pet >= 0) f.petno = pet;
  f.EnableBuyButton();
}

// The routines a row starts run on this handler: they stop when its object is hidden.
void PlayerCollider::rightDoor(UsefulFunctions& f, GameObject& zone) {
  startRoutine(f.OpenDoor_Coroutine(Ref<GameObject>(zone)));
}

void PlayerCollider::kitchenDoor(UsefulFunctions& f, GameObject& zone) {
  startRoutine(f.OpenKitchenDoor_Coroutine(Ref<GameObject>(zone)));
}

void PlayerCollider::houseOutside(UsefulFunctions& f, GameObject&) { startRoutine(f.secondLvlCutscene_Coroutine()); }
void PlayerCollider::milkParticles(UsefulFunctions& f, GameObject&) { startRoutine(f.PickMilkAnimation()); }
void PlayerCollider::milkToTiger(UsefulFunctions& f, GameObject&) { startRoutine(f.PlayBendAndDownAnim()); }
void PlayerCollider::nothing(UsefulFunctions&, GameObject&) {}
void PlayerCollider::success(UsefulFunctions& f, GameObject&) { f.SuccessLevel(); }

void PlayerCollider::reception(UsefulFunctions& f, GameObject&) {
  const int quest = keys::kQuest.get(world().prefs());
  if (quest == 0) {
    world().console().log("lvlv1");
    showActionObject(&UsefulFunctions::followObjectParentLvl1, "followObjectParentLvl1", false);
    f.StartReception_Convo();
  } else if (quest == 3) {
    f.StartConversations(f.receptionConvoWithSon);
  }
}

void PlayerCollider::ball(UsefulFunctions& f, GameObject& zone) {
  GameObject* football = f.ball.get();
  if (Rigidbody* body = football ? football->getComponent<Rigidbody>() : nullptr) body->setConstraints(RigidbodyConstraints::None);
  else world().console().log("The football has no rigid body; it stays frozen");
  Collider* kicked = zone.getComponent<Collider>();
  if (Rigidbody* body = kicked ? kicked->attachedRigidbody() : nullptr) body->addForce(transform().forward() * kBallKick);
}

void PlayerCollider::meat(UsefulFunctions& f, GameObject&) {
  world().console().log("meat detected");
  f.meatCounter = common::addInt(f.meatCounter, 1);
  const int now = f.meatCounter;
  f.ChangeTigerSize();
  if (now == kMeatForSuccess) f.SuccessLevel();
}

void PlayerCollider::illTessely(UsefulFunctions& f, GameObject& zone) {
  startRoutine(f.IllTessely_Coroutine());
  world().destroy(zone);
}

void PlayerCollider::roomParticles(UsefulFunctions& f, GameObject&) {
  f.StartConversations(f.roomConvo);
  f.SuccessLevel();
}

void PlayerCollider::innerKitchen(UsefulFunctions& f, GameObject&) { f.StartConversations(f.innerKitchen_convo); }

void PlayerCollider::pickBag(UsefulFunctions& f, GameObject& zone) {
  const std::string& name = zone.name();
  if (name == "bagIdle_p" || name == "bagIdle2_p") startRoutine(f.PickLagguage_Coroutine(name));
  else if (name == "bag1NewPos_p" || name == "bag2NewPos_p") startRoutine(f.DropLagguage_Coroutine(name));
}

void PlayerCollider::seat(GameObject& zone) {
  Transform* pos = zone.transform().child(0);
  // A first child with another name is not a seat, so the object stays where it is and the
  // conversation still starts.
  if (!pos || pos->gameObject().name() != "Pos") return;
  world().console().log("ok");
  transform().setPosition(pos->position());
  transform().setRotation(pos->rotation());
}

void PlayerCollider::talkWithPeople(UsefulFunctions& f, GameObject& zone) {
  if (zone.name() == "oldGuy_p") {
    f.isConvoComplete = true;
    seat(zone);
    f.StartConversations(f.talkWithOldMan);
  } else if (zone.name() == "oldGirl_p") {
    seat(zone);
    f.StartConversations(f.talkWithGirl);
  }
}

void PlayerCollider::nearBurner(UsefulFunctions& f, GameObject&) { startRoutine(f.SetFireOn_Coroutine()); }
void PlayerCollider::bowlIdle(UsefulFunctions& f, GameObject&) { f.PickBowl(); }
void PlayerCollider::bowlBurner(UsefulFunctions& f, GameObject&) { startRoutine(f.DropBowl_Coroutine()); }

void PlayerCollider::bowlTable(UsefulFunctions& f, GameObject& zone) {
  f.Bowl_On_Table();
  ChangeArrow(zone);
  f.SuccessLevel();
}

void PlayerCollider::meetTessely(UsefulFunctions& f, GameObject&) {
  f.StartConversations(f.tesselyAndSonConvo);
  f.isConvoComplete = true;
}

void PlayerCollider::pickFromDown(UsefulFunctions& f, GameObject&) { startRoutine(f.PickFromGroundLvl6()); }
void PlayerCollider::gardening(UsefulFunctions& f, GameObject&) { startRoutine(f.StartGardning()); }

void PlayerCollider::detectExercise(UsefulFunctions& f, GameObject& zone) {
  f.DisableCanvas_Hud();
  showActionObject(&UsefulFunctions::excercise_Cam, "excercise_Cam", true);
  showActionObject(&UsefulFunctions::tesselyExcercise, "tesselyExcercise", true);
  showActionObject(&UsefulFunctions::player, "player", false);
  showActionObject(&UsefulFunctions::excerciseCanvas, "excerciseCanvas", true);
  world().destroy(zone);
}

void PlayerCollider::buyShopping(UsefulFunctions& f, GameObject&) { f.EnableShoppingCanvas(); }

}  // namespace story
