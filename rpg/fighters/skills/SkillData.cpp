/*
 * Gives a FieldVisitor the string key of each field of a skill record, and of the list of records
 * in the database.
 */
#include "rpg/fighters/skills/SkillData.h"

#include "platform/core/GameObject.h"

using namespace engine;

namespace rpg {

void Skil::Fields(FieldVisitor& v) {
  v.field("skillName", skillName);
  v.field("icon", icon);
  v.field("skillPrefab", skillPrefab);
  v.field("skillAnimation", skillAnimation);
  v.field("manaCost", manaCost);
  v.field("description", description);
}

void SkillData::Fields(FieldVisitor& v) { v.field("skill", skill); }

}  // namespace rpg
