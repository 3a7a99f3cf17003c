/*
 * Keeps the learned-skill list: LearnSkillByLevel passes each row the level qualifies for to
 * AddSkill, which stores new ids and calls the skillLearned hook.
 */
#include "common/skills/SkillWindowCore.h"

#include "platform/core/GameObject.h"

namespace common {

void LearnSkillLV::Fields(engine::FieldVisitor& v) {
  v.field("level", level);
  v.field("skillId", skillId);
}

void SkillWindowCore::Fields(engine::FieldVisitor& v) {
  v.field("player", player);
  v.field("database", database);
  v.field("skill", skill);
  v.field("skillListSlot", skillListSlot);
  v.field("learnSkill", learnSkill);
  v.field("menu", menu);
  v.field("shortcutPage", shortcutPage);
  v.field("skillListPage", skillListPage);
  v.field("skillSelect", skillSelect);
  v.field("skin1", skin1);
  v.field("windowRect", windowRect);
  v.field("originalRect", originalRect);
  v.field("selectedPos", selectedPos);
  v.field("textStyle", textStyle);
  v.field("textStyle2", textStyle2);
  v.field("showSkillLearned", showSkillLearned);
  v.field("showSkillName", showSkillName);
  v.field("pageMultiply", pageMultiply);
  v.field("page", page);
  v.field("autoAssignSkill", autoAssignSkill);
}

void SkillWindowCore::AddSkill(int id) {
  // The scan ends at the first 0, so known ids must sit before it without gaps. An id of 0 matches
  // that empty slot and returns without calling the hook.
  for (int& slot : skillListSlot) {
    if (slot == id) return;  // known already
    if (slot == 0) {
      slot = id;
      skillLearned(id);
      return;
    }
  }
}

void SkillWindowCore::LearnSkillByLevel(int lv) {
  // Rows need no sorting; level 5 offers rows of level 1 and 3, and AddSkill drops repeats.
  for (const LearnSkillLV& row : learnSkill)
    if (lv >= row.level) AddSkill(row.skillId);
}

}  // namespace common
