/*
 * Gives the player's SkillWindow one skill and removes its own object; learnType decides whether
 * Start or OnTriggerEnter leads to Teach.
 */
#include "rpg/fighters/skills/AddSkill.h"

#include "common/Tags.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rpg/fighters/skills/SkillWindow.h"

using namespace engine;

namespace rpg {

namespace tags = common::tags;

void AddSkill::Fields(FieldVisitor& v) {
  v.field("skillID", skillID);
  v.field("learnType", learnType, kProgressTypeCount);
}

void AddSkill::Teach(GameObject& player) {
  if (auto* skills = player.getComponent<SkillWindow>()) skills->AddSkill(skillID);
  // Runs even if the player has no SkillWindow, so the object goes without teaching.
  world().destroy(gameObject());
}

void AddSkill::Start() {
  if (learnType != progressType::Auto) return;
  // Tried once: without a player at this moment the object stays.
  if (GameObject* player = world().findWithTag(tags::kPlayer)) Teach(*player);
}

void AddSkill::OnTriggerEnter(Collider& other) {
  if (learnType == progressType::Trigger && other.gameObject().compareTag(tags::kPlayer)) Teach(other.gameObject());
}

}  // namespace rpg
