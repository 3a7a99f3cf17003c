#include "story/levels/cutscenes/EnemyCutSceneZone.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "story/levels/cutscenes/EnemyCutScene.h"

using namespace engine;

namespace story {

void EnemyCutSceneZone::Fields(FieldVisitor& v) {
  v.field("cutscene", cutscene);
  v.field("shot", shot);
  v.field("seconds", seconds);
  v.field("played", played);
}

void EnemyCutSceneZone::OnTriggerEnter(Collider& other) {
  if (played || !other.gameObject().compareTag(common::tags::kPlayer)) return;
  played = true;
  if (EnemyCutScene* scene = cutscene.get()) scene->StartCutscene(shot, seconds);
  else world().console().log(gameObject().name() + ": EnemyCutSceneZone has no cutscene; nothing is shown");
}

}  // namespace story
