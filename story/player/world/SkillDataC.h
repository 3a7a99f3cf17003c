#pragma once
// The story game's skill database: the shared skill records and their checked look-up. No
// story component reads it yet; the scenes carry it.
#include "common/skills/SkillDataCore.h"

namespace story {

class SkillDataC : public common::SkillDataCore {
 public:
  static constexpr const char* kTypeName = "SkillDataC";
};

}  // namespace story
