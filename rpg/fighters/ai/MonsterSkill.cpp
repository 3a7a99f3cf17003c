#include "rpg/fighters/ai/MonsterSkill.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "rpg/fighters/ai/AIset.h"

using namespace engine;

namespace rpg {

void MonsterSkill::castThroughAI(const common::SkillSetting& skill) {
  AIset* ai = getComponent<AIset>();
  if (!ai) {
    world().console().log(gameObject().name() + ": MonsterSkill without AIset; the skill is not cast");
    return;
  }
  ai->startRoutine(
      ai->UseSkill(skill.skillPrefab, skill.castTime, skill.delayTime, skill.skillAnimation, skillDistance));
}

}  // namespace rpg
