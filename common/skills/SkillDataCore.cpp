#include "common/skills/SkillDataCore.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void Skil::Fields(FieldVisitor& v) {
  v.field("skillName", skillName);
  v.field("icon", icon);
  v.field("skillPrefab", skillPrefab);
  v.field("skillAnimation", skillAnimation);
  v.field("manaCost", manaCost);
  v.field("description", description);
}

void SkillDataCore::Fields(FieldVisitor& v) { v.field("skill", skill); }

const Skil& SkillDataCore::record(int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) < skill.size()) return skill[static_cast<std::size_t>(id)];
  // insert reports true only for a new id, so repeated lookups stay quiet.
  if (reported_.insert(id).second)
    world().console().log("Skill id " + std::to_string(id) + " is not in the skill database; it reads as none");
  // Static, so the returned reference outlives the call.
  static const Skil blank{};
  return skill.empty() ? blank : skill.front();
}

}  // namespace common
