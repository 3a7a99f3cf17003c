#pragma once
// The story player's skills: the shared skill slots, learned by level-ups through
// LearnSkillByLevel; the "Temp" group at death reads them.
#include "common/skills/SkillWindowCore.h"

namespace story {

class SkillWindowC : public common::SkillWindowCore {
 public:
  static constexpr const char* kTypeName = "SkillWindowC";
};

}  // namespace story
