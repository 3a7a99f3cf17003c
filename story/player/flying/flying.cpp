#include "story/player/flying/flying.h"

#include "common/Show.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Image.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using common::show;

namespace story {

void flying::Describe(TypeBuilder<flying>& t) {
  t.op("flyingin", &flying::flyingin)
      .op("flyingout", &flying::flyingout)
      .op("ups", &flying::ups)
      .op("dows", &flying::dows)
      .op("stop", &flying::stop);
}

void flying::Fields(FieldVisitor& v) {
  v.field("btn_flyin", btn_flyin);
  v.field("btn_flyout", btn_flyout);
  v.field("btn_up", btn_up);
  v.field("btn_down", btn_down);
  v.field("up", up);
  v.field("down", down);
  v.field("flying_status", flying_status);
  v.field("Questmanager", Questmanager);
}

// Null when Questmanager is unset, has no dogsactive, or that holder names no player; the callers
// test for it.
GameObject* flying::activePlayer() const {
  const dogsactive* holder = Questmanager ? Questmanager->getComponent<dogsactive>() : nullptr;
  return holder ? holder->germanshepherds.get() : nullptr;
}

// The take-off button is the opposite of the other three, so one flag sets all four.
void flying::showButtons(bool inFlight) {
  show(btn_up, inFlight);
  show(btn_down, inFlight);
  show(btn_flyout, inFlight);
  show(btn_flyin, !inFlight);
}

// Reaches the animator through the stat block's mainModel; a missing link leaves the weight as it
// was.
void flying::setFlightLayer(GameObject& player, float weight) {
  const StatusC* stats = player.getComponent<StatusC>();
  GameObject* model = stats ? stats->mainModel.get() : nullptr;
  if (auto* animator = model ? model->getComponent<Animator>() : nullptr) animator->setLayerWeight(kFlightLayer, weight);
}

// Gravity and control change together: with the motor off and gravity at 0, it does not pull
// against the moves Update makes.
void flying::setMotor(GameObject& player, bool on, float gravity) {
  if (auto* motor = player.getComponent<CharacterMotor>()) {
    motor->movement.gravity = gravity;
    motor->canControl = on;
  }
}

void flying::Start() {
  up = down = flying_status = false;
  showButtons(false);
}

void flying::flyingin() {
  flying_status = true;
  up = down = false;
  showButtons(true);
  GameObject* player = activePlayer();
  if (!player) {
    world().console().log(gameObject().name() + ": flying finds no active player");
    return;
  }
  setFlightLayer(*player, 1);
  setMotor(*player, false, 0);
  // Lifts the controller off the ground, where the grounded test in Update would end the flight at
  // once.
  if (auto* controller = player->getComponent<CharacterController>()) controller->move({0, kTakeOffLift, 0});
}

void flying::flyingout() {
  flying_status = false;
  up = down = false;
  showButtons(false);
  GameObject* player = activePlayer();
  if (!player) {
    world().console().log(gameObject().name() + ": flying finds no active player");
    return;
  }
  setFlightLayer(*player, 0);
  // Sets the fixed landing gravity, not the value the motor had before take-off.
  setMotor(*player, true, kLandedGravity);
}

void flying::ups() {
  up = true;
  // Clearing the opposite flag keeps the two moves in Update from cancelling each other out.
  down = false;
}

void flying::dows() {
  up = false;
  down = true;
}

void flying::stop() { up = down = false; }

void flying::Update() {
  GameObject* player = activePlayer();
  auto* controller = player ? player->getComponent<CharacterController>() : nullptr;
  if (!controller) return;
  // Scaled by the frame time, so the speed does not depend on the frame rate: a 0.02 s frame moves
  // the player 0.02 units.
  const float step = kClimbSpeed * world().time().deltaTime();
  if (up) controller->move({0, step, 0});
  if (down) controller->move({0, -step, 0});
  // Tested after the moves, so a descent that reaches the ground can land in the same frame.
  // flyingout clears flying_status, which keeps this from repeating while the player stands.
  if (controller->isGrounded() && flying_status) {
    flyingout();
    world().console().log("grounded");
  }
}

}  // namespace story
