#include "story/levels/props/SuccessDetection.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/player/saves/StoryKeys.h"

namespace story {

void SuccessDetection::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  UsefulFunctions* f = UsefulFunctions::Instance(world());
  if (!f) {
    world().console().log("No UsefulFunctions in the scene; the zone does nothing");
    return;
  }
  if (keys::kQuest.get(world().prefs()) != kDoctorQuest) {
    f->SuccessLevel();
    return;
  }
  if (engine::GameObject* doctor = f->doctorFollowing.get()) doctor->setActive(true);
  else world().console().log("UsefulFunctions.doctorFollowing is not set in the scene; skipped");
}

}  // namespace story
