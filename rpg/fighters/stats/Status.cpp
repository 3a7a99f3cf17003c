/*
 * Hands a reached level to the fighter's SkillWindow; without one, nothing is learned.
 */
#include "rpg/fighters/stats/Status.h"

#include "platform/core/GameObject.h"
#include "rpg/fighters/skills/SkillWindow.h"

namespace rpg {

void Status::learnSkillsOfLevel(int reached) {
  if (auto* skills = getComponent<SkillWindow>()) skills->LearnSkillByLevel(reached);
}

}  // namespace rpg
