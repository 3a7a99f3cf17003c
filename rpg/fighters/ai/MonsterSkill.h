#pragma once
// The role-playing enemy's skill picker (common/ai): each try asks the enemy's AIset to
// cast with the skill's own cast time and recovery.
#include "common/ai/MonsterSkillCore.h"

namespace rpg {

class MonsterSkill : public common::MonsterSkillCore {
 public:
  static constexpr const char* kTypeName = "MonsterSkill";

 protected:
  void castThroughAI(const common::SkillSetting& skill) override;
};

}  // namespace rpg
