#include "story/levels/cutscenes/EnemyCutScene.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void EnemyCutScene::Enemies::Fields(FieldVisitor& v) {
  v.field("actor", actor);
  v.field("initialPoint", initialPoint);
}

void EnemyCutScene::Fields(FieldVisitor& v) {
  v.field("started", started);
  v.field("EnemyNo", EnemyNo);
  v.field("speed", speed);
  v.field("mainCam", mainCam);
  v.field("enemy", enemy);
}

void EnemyCutScene::StartCutscene(int quest, float time) {
  if (quest < 0 || static_cast<std::size_t>(quest) >= enemy.size()) {
    world().console().log("Enemy cutscene " + std::to_string(quest) + " has no shot (skipped)");
    return;
  }
  gameObject().setActive(true);
  EnemyNo = quest;
  if (GameObject* start = enemy[static_cast<std::size_t>(quest)].initialPoint.get())
    transform().setPosition(start->transform().position());
  startRoutine(startScene(time));
}

Routine EnemyCutScene::startScene(float time) {
  started = true;
  // With a time of 4 s the aiming lasts 3.5 s and the game camera returns at 4.5 s.
  co_await WaitSeconds{time - kShotCut};
  // Update stops here, but the game camera stays off through the hold until the last step shows
  // it.
  started = false;
  co_await WaitSeconds{kHold};
  // Hiding its own object ends the routine only at its next wait, so the camera still comes back.
  gameObject().setActive(false);
  if (mainCam) mainCam->setActive(true);
}

void EnemyCutScene::Update() {
  if (!started) return;
  if (mainCam) mainCam->setActive(false);
  if (EnemyNo < 0 || static_cast<std::size_t>(EnemyNo) >= enemy.size()) return;
  if (GameObject* actor = enemy[static_cast<std::size_t>(EnemyNo)].actor.get())
    transform().lookAt(actor->transform().position());
}

}  // namespace story
