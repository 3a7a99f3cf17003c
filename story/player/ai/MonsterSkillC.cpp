#include "story/player/ai/MonsterSkillC.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "story/player/ai/AIsetC.h"

using namespace engine;

namespace story {

void MonsterSkillC::castThroughAI(const common::SkillSetting& skill) {
  AIsetC* ai = getComponent<AIsetC>();
  if (!ai) {
    world().console().log(gameObject().name() + ": MonsterSkillC without AIsetC; the skill is not cast");
    return;
  }
  ai->ActivateSkill(skill.skillPrefab, skill.castTime, skill.delayTime, skill.skillAnimation, skillDistance);
}

}  // namespace story
