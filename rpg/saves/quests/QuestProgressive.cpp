/*
 * Finds the player's quest log, by tag for Auto or on the touching object for Trigger, and asks
 * QuestStat::Progress to count one step. Only a touch that counted sets counted_ and destroys the
 * object.
 */
#include "rpg/saves/quests/QuestProgressive.h"

#include "common/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "rpg/saves/quests/QuestStat.h"

using namespace engine;

namespace rpg {

void QuestProgressive::Fields(FieldVisitor& v) {
  v.field("questId", questId);
  v.field("player", player);
  v.field("type", type, 2);
}

void QuestProgressive::Start() {
  if (type != progressType::Auto) return;
  player = Ref<GameObject>(world().findWithTag(common::tags::kPlayer));
  if (QuestStat* log = player ? player->getComponent<QuestStat>() : nullptr) log->Progress(questId);
}

void QuestProgressive::OnTriggerEnter(Collider& other) {
  if (type != progressType::Trigger || counted_) return;
  GameObject& o = other.gameObject();
  QuestStat* log = o.compareTag(common::tags::kPlayer) ? o.getComponent<QuestStat>() : nullptr;
  if (!log) return;
  // Stored before the count is tried, so it names the last player to touch even when nothing
  // counted.
  player = o;
  if (!log->Progress(questId)) return;
  counted_ = true;
  world().destroy(gameObject());
}

}  // namespace rpg
