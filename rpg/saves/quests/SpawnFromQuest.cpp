#include "rpg/saves/quests/SpawnFromQuest.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rpg/saves/quests/QuestStat.h"

using namespace engine;

namespace rpg {

void SpawnFromQuest::Describe(TypeBuilder<SpawnFromQuest>& t) {
  t.op("CheckCondition", &SpawnFromQuest::CheckCondition)
      .op("Spawn", &SpawnFromQuest::Spawn)
      .op("Activate", &SpawnFromQuest::Activate)
      .op("Deactivate", &SpawnFromQuest::Deactivate)
      .op("DeleteObj", &SpawnFromQuest::DeleteObj);
}

void SpawnFromQuest::Fields(FieldVisitor& v) {
  v.field("questId", questId);
  v.field("spawnObject", spawnObject);
  v.field("progressAbove", progressAbove);
  v.field("progressBelow", progressBelow);
  v.field("player", player);
  v.field("by", by, 4);
}

void SpawnFromQuest::Start() { CheckCondition(); }

void SpawnFromQuest::CheckCondition() {
  player = Ref<GameObject>(world().findWithTag(common::tags::kPlayer));
  const QuestStat* log = player ? player->getComponent<QuestStat>() : nullptr;
  // CheckQuestProgress gives 0 for a quest not held, which the default range would accept, so
  // possession is tested separately.
  if (!log || !log->CheckQuestSlot(questId)) return;
  const int p = log->CheckQuestProgress(questId);
  // The upper bound is excluded: with 2 and 5, progress 2, 3 and 4 act and 5 does not.
  if (p < progressAbove || p >= progressBelow) return;
  switch (by) {
    case SpawmQType::Instantiate: Spawn(); break;
    case SpawmQType::Active: Activate(); break;
    case SpawmQType::Deactivate: Deactivate(); break;
    case SpawmQType::Destroy: DeleteObj(); break;
  }
}

void SpawnFromQuest::Spawn() {
  GameObject* original = spawnObject.get();
  if (!original) {
    world().console().log(gameObject().name() + ": nothing to spawn");
    return;
  }
  GameObject* made = world().instantiate(*original, transform().position(), transform().rotation());
  if (!made) return;
  // The copy takes the original's name, so a lookup by that name can match it too.
  made->setName(original->name());
}

void SpawnFromQuest::Activate() {
  if (spawnObject) spawnObject->setActive(true);
}

void SpawnFromQuest::Deactivate() {
  if (spawnObject) spawnObject->setActive(false);
}

void SpawnFromQuest::DeleteObj() { world().destroy(spawnObject); }

}  // namespace rpg
