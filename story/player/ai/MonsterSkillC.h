#pragma once
// The story enemy's skill picker (common/ai): the same tries, handed to the gang member's
// AIsetC.ActivateSkill, which casts with the enemy's own `attackCast` and `attackDelay`
// instead of the skill's times (the picker still waits the skill's times between tries).
#include "common/ai/MonsterSkillCore.h"

namespace story {

class MonsterSkillC : public common::MonsterSkillCore {
 public:
  static constexpr const char* kTypeName = "MonsterSkillC";

 protected:
  void castThroughAI(const common::SkillSetting& skill) override;
};

}  // namespace story
