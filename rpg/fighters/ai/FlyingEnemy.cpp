#include "rpg/fighters/ai/FlyingEnemy.h"

#include "common/animation/ModelAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "rpg/fighters/ai/AIset.h"

using namespace engine;

namespace rpg {

void FlyingEnemy::Fields(FieldVisitor& v) {
  v.field("flying", flying, kFlights);
  v.field("onGround", onGround);
  v.field("target", target);
  v.field("distance", distance);
  v.field("flyDownRange", flyDownRange);
  v.field("flyUpRange", flyUpRange);
  v.field("flyingSpeed", flyingSpeed);
  v.field("flyUpHeight", flyUpHeight);
  v.field("landingDelay", landingDelay);
  v.field("currentHeight", currentHeight);
  v.field("flyDownAnimation", flyDownAnimation);
  v.field("flyUpAnimation", flyUpAnimation);
  v.field("landingAnimation", landingAnimation);
  v.field("mainModel", mainModel);
  v.field("useMecanim", useMecanim);
  v.field("animator", animator);
  v.field("ai", ai);
}

void FlyingEnemy::Start() {
  ai = Ref<AIset>(getComponent<AIset>());
  if (!ai) world().console().log(gameObject().name() + ": FlyingEnemy without AIset; it only flies");
  else {
    mainModel = ai->mainModel;
    useMecanim = ai->useMecanim;
  }
  setMotor(false);
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
  if (useMecanim && ai) animator = ai->animator;
  common::findMachine(useMecanim, animator, *mainModel);
  if (auto* controller = getComponent<CharacterController>())
    controller->addHitListener(*this, [this](const ControllerHit& hit) { onTouch(hit); });
}

// The target's place at this object's own height, so distances measured to it are purely
// horizontal. Without a target it is the object's own position, a distance of 0.
Vec3 FlyingEnemy::GetDestination() const {
  const GameObject* t = target.get();
  if (!t) return transform().position();
  const Vec3 p = t->transform().position();
  return {p.x, transform().position().y, p.z};
}

void FlyingEnemy::Update() {
  // Taken once: a reference that was set and then destroyed stays, and stops the rule.
  if (!target.handle() && ai && ai->followTarget) target = ai->followTarget;
  if (!target) return;
  auto* controller = getComponent<CharacterController>();
  const float step = flyingSpeed * world().time().deltaTime();
  switch (flying) {
    case kRising:
      show("flyUp", flyUpAnimation);
      if (controller) controller->move(transform().up() * step);
      // Measured from the take-off height: leaving the ground at 2 with flyUpHeight 7, the climb
      // ends at 9 or just above.
      if (transform().position().y >= currentHeight + flyUpHeight) {
        freezeAI(false);
        flying = kHovering;
      }
      break;
    case kDescending:
      show("flyDown", flyDownAnimation);
      if (controller) controller->move(-transform().up() * step);
      // No height check here: only a touch reported to onTouch ends the descent.
      break;
    case kHovering:
      distance = math::distance(GetDestination(), transform().position());
      // The two tests need opposite values of onGround, so at most one fires per frame. With the
      // defaults, nothing changes between 5.5 and 8.5 units, which keeps the enemy from bobbing up
      // and down at a single limit.
      if (distance <= flyDownRange && !onGround) FlyDown();
      if (distance >= flyUpRange && onGround) FlyUp();
      break;
    default:
      world().console().log(gameObject().name() + ": FlyingEnemy flight state " + std::to_string(flying) +
                            " is unknown; hovering");
      flying = kHovering;
      break;
  }
}

void FlyingEnemy::FlyDown() {
  freezeAI(true);
  flying = kDescending;
}

void FlyingEnemy::FlyUp() {
  onGround = false;
  setMotor(false);
  // The height must be recorded before the climb starts, since Update measures the rise from it.
  currentHeight = transform().position().y;
  freezeAI(true);
  flying = kRising;
}

void FlyingEnemy::onTouch(const ControllerHit& /*hit*/) {
  // Every touch during a descent starts another landing, as the game has it.
  if (flying == kDescending) startRoutine(Landing());
}

Routine FlyingEnemy::Landing() {
  setMotor(true);
  if (!landingAnimation.empty()) modelAnimation().play(landingAnimation);
  co_await WaitSeconds{landingDelay};
  freezeAI(false);
  flying = kHovering;
  onGround = true;
}

common::ModelAnimation FlyingEnemy::modelAnimation() const { return {useMecanim, animator.get(), mainModel.get()}; }

void FlyingEnemy::show(const char* name, const std::string& clip) {
  if (clip.empty()) {
    // Without a clip the bool goes to a state machine that is there, in either mode.
    if (Animator* a = animator.get()) a->setBool(name, true);
  } else {
    modelAnimation().setOrFade(name, true, clip, kFade);
  }
}

void FlyingEnemy::setMotor(bool on) {
  if (auto* motor = getComponent<CharacterMotor>()) motor->setEnabled(on);
}

void FlyingEnemy::freezeAI(bool on) {
  // This is the same flag AIset holds during its own attack, so clearing it here also lifts a
  // freeze set there.
  if (AIset* a = ai.get()) a->freeze = on;
}

}  // namespace rpg
