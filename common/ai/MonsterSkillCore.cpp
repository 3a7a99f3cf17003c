#include "common/ai/MonsterSkillCore.h"

#include "common/fighters/StatBlock.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void SkillSetting::Fields(FieldVisitor& v) {
  v.field("skillName", skillName);
  v.field("skillPrefab", skillPrefab);
  v.field("skillAnimation", skillAnimation);
  v.field("castEffect", castEffect);
  v.field("castTime", castTime);
  v.field("delayTime", delayTime);
}

void MonsterSkillCore::Fields(FieldVisitor& v) {
  v.field("mainModel", mainModel);
  v.field("skillDistance", skillDistance);
  v.field("delay", delay);
  v.field("begin", begin);
  v.field("onSkill", onSkill);
  v.field("wait", wait);
  v.field("skillSet", skillSet);
}

void MonsterSkillCore::Start() { startRoutine(WarmUp()); }

Routine MonsterSkillCore::WarmUp() {
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
  co_await WaitSeconds{kWarmUp};
  begin = true;
}

void MonsterSkillCore::Update() {
  if (!begin || onSkill) return;
  if (wait < delay) {
    wait += world().time().deltaTime();
  } else {
    startRoutine(UseSkill());
    // Counting resumes only after the cast routine ends. With the defaults, a try comes about
    // every 4 s: 0.5 s cast, 1.5 s pause and 2 s `delay`.
    wait = 0;
  }
}

Routine MonsterSkillCore::UseSkill() {
  const StatBlock* s = getComponent<StatBlock>();
  if (s && s->freeze) co_return;
  if (skillSet.empty()) {
    if (!reportedEmpty_) world().console().log(gameObject().name() + ": MonsterSkill has no skill to cast");
    reportedEmpty_ = true;
    co_return;
  }
  const int pick = skillSet.size() > 1 ? world().random().range(0, static_cast<int>(skillSet.size())) : 0;
  // A copy: the scene may resize the list while the cast runs.
  const SkillSetting skill = skillSet[static_cast<std::size_t>(pick)];
  onSkill = true;
  Ref<GameObject> effect;
  if (GameObject* shown = skill.castEffect.get()) {
    const Transform& at = mainModel ? mainModel->transform() : transform();
    if (GameObject* made = world().instantiate(*shown, at.position(), at.rotation())) {
      // Parented to the enemy, so the effect moves along with it during the cast.
      made->transform().setParent(&transform());
      effect = Ref<GameObject>(*made);
    }
  }
  // No answer comes back from the AI, so the effect and both waits run their full time even when
  // it refuses the cast.
  castThroughAI(skill);
  co_await WaitSeconds{skill.castTime};
  world().destroy(effect);
  co_await WaitSeconds{skill.delayTime};
  onSkill = false;
}

}  // namespace common
