/*
 * Holds the target search, skill start and attack guard that the story enemies share, with the
 * search radius depending on the enemy's health.
 */
#include "story/player/ai/StoryEnemyAI.h"

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void StoryEnemyAI::ActivateSkill(Ref<GameObject> skill, float /*castTime*/, float /*delay*/, const std::string& anim,
                                 float dist) {
  startRoutine(UseSkill(std::move(skill), attackCast, attackDelay, anim, dist));
}

float StoryEnemyAI::searchRadius() const {
  const common::StatBlock* s = stats();
  const bool hurt = s && s->health < s->maxHealth;
  // With detectRange 20 and lostSight 5, an unhurt enemy searches 20 units and a hurt one 20 + 5 +
  // 3 = 28. Without a stat block it counts as unhurt.
  return hurt ? detectRange + lostSight + kHurtWidening : detectRange;
}

void StoryEnemyAI::FindClosestEnemy() { searchSphere(searchRadius()); }

void StoryEnemyAI::FindClosest() {
  std::vector<GameObject*> players = world().findGameObjectsWithTag(common::tags::kPlayer);
  gos.clear();
  for (GameObject* p : players) gos.emplace_back(*p);
  // With no player found, the previous target is kept.
  if (GameObject* best = nearest(players)) followTarget = Ref<GameObject>(*best);
}

bool StoryEnemyAI::attackRefused() const {
  // Kept as the story game has it: all four at once, so in practice nothing stops it.
  const common::StatBlock* s = stats();
  return flinch && s && s->freeze && freeze && attacking;
}

}  // namespace story
