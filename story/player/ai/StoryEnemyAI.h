#pragma once
// What the story enemies (the big enemy and the gang member) share over the enemy machine:
// the target found each frame by a sphere search around the enemy (radius `detectRange`,
// widened by `lostSight` + 3 while it is hurt), kept while nothing is found; no `angry`
// flag; skills through ActivateSkill with the enemy's own cast and delay; a cast whose
// carrier a "Flinch" cancelled ends right after the cast; and an attack start guard that
// stops an attack only when the enemy is flinching, stunned, frozen and attacking at once.
#include "common/ai/EnemyAICore.h"

namespace story {

class StoryEnemyAI : public common::EnemyAICore {
 public:
  static constexpr const char* kTypeName = "StoryEnemyAI";
  static constexpr float kHurtWidening = 3;
  StoryEnemyAI() : EnemyAICore({.cancelEndsCast = true}) {}

  // Starts UseSkill with `attackCast` and `attackDelay`; castTime and delay are not used.
  void ActivateSkill(engine::Ref<engine::GameObject> skill, float castTime, float delay, const std::string& anim,
                     float dist);
  void FindClosestEnemy();
  // The nearest "Player" in the whole scene (nothing calls it).
  void FindClosest();
  float searchRadius() const;

 protected:
  void searchTarget() override { FindClosestEnemy(); }
  // The start guard of an attack: true when it must not start.
  bool attackRefused() const;
};

}  // namespace story
