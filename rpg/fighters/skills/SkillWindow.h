#pragma once
// The role-playing player's skills: the shared skill slots and their learning. The window,
// the shortcut assignment and the learned-skill banner come with the skill system.
#include "common/skills/SkillWindowCore.h"

namespace rpg {

class SkillWindow : public common::SkillWindowCore {
 public:
  static constexpr const char* kTypeName = "SkillWindow";
};

}  // namespace rpg
