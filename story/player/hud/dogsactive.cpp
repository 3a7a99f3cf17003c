#include "story/player/hud/dogsactive.h"

#include "common/Show.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "story/player/anim/StateMachineAnimation.h"

using namespace engine;
using common::show;

namespace story {

void dogsactive::Describe(TypeBuilder<dogsactive>& t) {
  t.op("enableComponents", &dogsactive::enableComponents)
      .op("disableComponents", &dogsactive::disableComponents)
      .op("EnableDialogBoxAndButton", &dogsactive::EnableDialogBoxAndButton);
}

void dogsactive::Fields(FieldVisitor& v) {
  v.field("germanshepherds", germanshepherds);
  v.field("models", models);
  v.field("flyCanva", flyCanva);
  v.field("joysticks", joysticks);
  v.field("cams", cams);
  v.field("canva_hud", canva_hud);
  v.field("canva_Dialogbox", canva_Dialogbox);
  v.field("cfpp", cfpp);
  v.field("completed", completed);
  v.field("secondPlayer", secondPlayer);
}

// A time scale still at 0 when the level starts would also hold up the wait in disable.
void dogsactive::Start() { world().time().setTimeScale(1); }

void dogsactive::enableComponents() { show(joysticks, true); }

// Each call starts its own routine: calls at 0 s and 0.2 s hide at 0.5 s and 0.7 s, so a show at
// 0.6 s is undone by the second.
void dogsactive::disableComponents() { startRoutine(disable()); }

Routine dogsactive::disable() {
  co_await WaitSeconds{0.5f};
  show(joysticks, false);
  show(canva_hud, false);
  show(canva_Dialogbox, false);
  show(flyCanva, false);
  GameObject* player = germanshepherds.get();
  // A missing player, animation component or bound animator leaves the run bool alone; the hiding
  // above is done by then.
  auto* animation = player ? player->getComponent<StateMachineAnimation>() : nullptr;
  if (Animator* animator = animation ? animation->boundAnimator() : nullptr) animator->setBool("run", false);
}

// Brings back three of the four objects that disable hides; the joysticks need enableComponents.
void dogsactive::EnableDialogBoxAndButton() {
  show(canva_hud, true);
  show(canva_Dialogbox, true);
  show(flyCanva, true);
}

GameObject* dogsactive::getActivePlayer() const { return germanshepherds.get(); }
GameObject* dogsactive::getActiveJoystick() const { return joysticks.get(); }
GameObject* dogsactive::getActiveCamera() const { return cams.get(); }

}  // namespace story
