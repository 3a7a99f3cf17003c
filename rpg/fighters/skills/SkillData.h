#pragma once
// The role-playing skill database: the shared skill records and their checked look-up.
#include "common/skills/SkillDataCore.h"

namespace rpg {

using common::Skil;

class SkillData : public common::SkillDataCore {
 public:
  static constexpr const char* kTypeName = "SkillData";
};

}  // namespace rpg
