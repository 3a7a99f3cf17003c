#include "story/player/ball/MoveBall.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "story/player/ball/AreaBlast.h"
#include "story/player/zones/ZoneShow.h"

using namespace engine;

namespace story {

void MoveBall::Describe(TypeBuilder<MoveBall>& t) {
  t.op("OnMoveButtonDown", &MoveBall::OnMoveButtonDown)
      .op("OnMoveButtonUp", &MoveBall::OnMoveButtonUp)
      .op("OnLeftButtonDown", &MoveBall::OnLeftButtonDown)
      .op("OnLeftButtonUp", &MoveBall::OnLeftButtonUp)
      .op("OnRightButtonDown", &MoveBall::OnRightButtonDown)
      .op("OnRightButtonUp", &MoveBall::OnRightButtonUp)
      .op("OnBackButtonDown", &MoveBall::OnBackButtonDown)
      .op("OnBackButtonUp", &MoveBall::OnBackButtonUp)
      .op("ReactivateCars", &MoveBall::ReactivateCars)
      .op("OffBlastParticle", &MoveBall::OffBlastParticle);
}

void MoveBall::Fields(FieldVisitor& v) {
  v.field("speed", speed);
  v.field("BlastCarPrefab", BlastCarPrefab);
  v.field("suvBlastCarPrefab", suvBlastCarPrefab);
  v.field("BlastParticle", BlastParticle);
  v.field("move", move);
  v.field("leftMove", leftMove);
  v.field("RightMove", RightMove);
  v.field("backMove", backMove);
}

void MoveBall::Start() {
  // AreaBlast is not a Component, so the part is cast across to the component that implements it,
  // which a Ref can hold; `blast()` casts back on each use and gives null while the Ref is empty.
  if (AreaBlast* found = AreaBlast::inScene(world()))
    exp_ = Ref<Component>(dynamic_cast<Component*>(found));
  else
    world().console().log(gameObject().name() + ": MoveBall finds no area blast; hits on people set nothing off");
  // A delayed call by name, not a routine: it goes on while the ball is hidden.
  invokeRepeating("ReactivateCars", kCarsBackEverySeconds, kCarsBackEverySeconds);
}

AreaBlast* MoveBall::blast() const { return dynamic_cast<AreaBlast*>(exp_.get()); }

// Directions are not added up: with `move` and `leftMove` both held and `speed` 10, the force is
// (-10, 0, 0), not a diagonal.
Vec3 MoveBall::pushDirection() const {
  if (move) return {-1, 0, 0};
  if (leftMove) return {0, 0, 1};
  if (RightMove) return {0, 0, -1};
  if (backMove) return {1, 0, 0};
  return {0, 0, 0};
}

void MoveBall::FixedUpdate() {
  const Vec3 direction = pushDirection();
  if (direction == Vec3(0)) return;
  if (auto* body = getComponent<Rigidbody>()) body->addForce(direction * speed);
}

// The search is case-sensitive and looks anywhere in the name: "RedSuv" is true, "SuvHybrid" and
// "suv" are false.
bool MoveBall::isSuv(const std::string& carName) {
  return carName.find("Suv") != std::string::npos && carName.find("Hybrid") == std::string::npos;
}

void MoveBall::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject.get();
  if (!other) return;
  if (other->compareTag(kCarTag)) {
    // Several colliders of one car may touch in one step: it is smashed once.
    if (other->activeSelf()) smash(*other);
  } else if (other->compareTag(common::tags::kEnemy) || other->compareTag(kCivilTag)) {
    if (AreaBlast* area = blast())
      area->StartExplosion();
    else
      world().console().log(gameObject().name() + ": MoveBall has no area blast to set off");
  }
}

// The car's position is read before it is hidden, and hiding it is what makes the activeSelf check
// in OnCollisionEnter turn down its further contacts.
void MoveBall::smash(GameObject& car) {
  destroyedCars.emplace_back(car);
  const Vec3 at = car.transform().position();
  if (GameObject* effect = BlastParticle.get()) effect->transform().setPosition(at);
  showPart(*this, BlastParticle, "BlastParticle", true);
  car.setActive(false);
  invoke("OffBlastParticle", kBlastEffectSeconds);
  const bool suv = isSuv(car.name());
  GameObject* wreckTemplate = suv ? suvBlastCarPrefab.get() : BlastCarPrefab.get();
  // Without a template only the wreck is left out: the car is already hidden and listed, so it
  // still comes back on the next tick.
  if (!wreckTemplate) {
    world().console().log(gameObject().name() + ": MoveBall has no " +
                          (suv ? "suvBlastCarPrefab" : "BlastCarPrefab") + "; no wreck is left");
    return;
  }
  // An ordinary wreck keeps the rotation stored in its template, whatever way the car was facing.
  const Quat turn = suv ? car.transform().rotation() : wreckTemplate->transform().rotation();
  if (GameObject* wreck = world().instantiate(*wreckTemplate, at, turn)) world().destroy(*wreck, kWreckSeconds);
}

void MoveBall::OffBlastParticle() { showPart(*this, BlastParticle, "BlastParticle", false); }

// A car stays away for the rest of the current 10 s period: one smashed 7 s after Start is back 3
// s later, one smashed at 11 s is away for 9 s. Cars destroyed meanwhile are passed over. Clearing
// the list keeps later ticks from showing cars that something else has hidden since.
void MoveBall::ReactivateCars() {
  for (const Ref<GameObject>& car : destroyedCars)
    if (GameObject* c = car.get()) c->setActive(true);
  destroyedCars.clear();
}

}  // namespace story
