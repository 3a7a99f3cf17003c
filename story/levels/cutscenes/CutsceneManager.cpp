#include "story/levels/cutscenes/CutsceneManager.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void CutsceneManager::Scenes::Fields(FieldVisitor& v) {
  v.field("actor", actor);
  v.field("initialPoint", initialPoint);
}

void CutsceneManager::Fields(FieldVisitor& v) {
  v.field("started", started);
  v.field("questNo", questNo);
  v.field("speed", speed);
  v.field("scene", scene);
}

void CutsceneManager::StartCutscene(int quest, float time) {
  if (quest < 0 || static_cast<std::size_t>(quest) >= scene.size()) {
    world().console().log("Cutscene " + std::to_string(quest) + " has no shot (skipped)");
    return;
  }
  // Comes before the routine starts, because a routine on a hidden object ends at its next wait.
  gameObject().setActive(true);
  questNo = quest;
  if (GameObject* start = scene[static_cast<std::size_t>(quest)].initialPoint.get())
    transform().setPosition(start->transform().position());
  startRoutine(startScene(time));
}

Routine CutsceneManager::startScene(float time) {
  started = true;
  // With a time of 3 s the flight lasts 2.5 s and the camera hides at 3.5 s.
  co_await WaitSeconds{time - kFlightCut};
  started = false;
  co_await WaitSeconds{kHold};
  gameObject().setActive(false);
}

void CutsceneManager::Update() {
  // questNo is a field: a scene may hold any value there.
  if (!started || questNo < 0 || static_cast<std::size_t>(questNo) >= scene.size()) return;
  if (GameObject* actor = scene[static_cast<std::size_t>(questNo)].actor.get())
    transform().lookAt(actor->transform().position());
  // Follows lookAt, so forward already points at the actor.
  transform().translate(math::kForward * speed * world().time().deltaTime(), Space::Self);
}

}  // namespace story
