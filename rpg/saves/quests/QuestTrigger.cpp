#include "rpg/saves/quests/QuestTrigger.h"

#include <string>

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/saves/quests/QuestClient.h"
#include "rpg/saves/quests/QuestData.h"
#include "rpg/saves/quests/QuestStat.h"

using namespace engine;

namespace rpg {

void QuestTrigger::Describe(TypeBuilder<QuestTrigger>& t) { t.op("CheckQuestSequence", &QuestTrigger::CheckQuestSequence); }

void QuestTrigger::Fields(FieldVisitor& v) {
  v.field("questClients", questClients);
  v.field("questStep", questStep);
  v.field("enter", enter);
  v.field("button", button);
  v.field("player", player);
  v.field("questData", questData);
}

QuestClient* QuestTrigger::current() const {
  if (questStep < 0 || questStep >= count()) {
    world().console().log("QuestTrigger: step " + std::to_string(questStep) + " has no giver");
    return nullptr;
  }
  // The step was range-checked above; an empty reference or an object without the component still
  // gives null, so callers must test the result.
  GameObject* o = questClients[static_cast<std::size_t>(questStep)].get();
  QuestClient* giver = o ? o->getComponent<QuestClient>() : nullptr;
  if (!giver) world().console().log("QuestTrigger: giver " + std::to_string(questStep) + " has no QuestClient");
  return giver;
}

void QuestTrigger::CheckQuestSequence() {
  if (count() == 0) return;
  if (questStep < 0 || questStep >= count()) questStep = 0;
  const QuestStat* log = player ? player->getComponent<QuestStat>() : nullptr;
  // With three givers and the first two quests cleared, the step goes from 0 to 2 and stops there.
  // If all three are cleared, it reaches 3, breaks before current() would log a bad step, and is
  // set back to 2.
  while (QuestClient* giver = current()) {
    questData = giver->questData;
    const QuestData* db = questData ? questData->getComponent<QuestData>() : nullptr;
    // Without a log or a database nothing can be judged cleared, so the step stays at this giver.
    if (!log || !db) return;
    const int f = db->validId(giver->questId) ? db->quest(giver->questId).finishProgress : 0;
    if (log->progressOf(giver->questId) < f + QuestData::kClearedMargin) return;
    questStep += 1;
    if (questStep >= count()) break;
  }
  if (questStep >= count()) questStep = count() - 1;
}

void QuestTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(common::tags::kPlayer)) return;
  // Must be set before CheckQuestSequence, which reads the quest log from this reference.
  player = other.gameObject();
  CheckQuestSequence();
  enter = true;
  if (QuestClient* giver = current()) {
    giver->s = 0;
    giver->enter = true;
  }
}

void QuestTrigger::OnTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag(common::tags::kPlayer)) return;
  enter = false;
  if (QuestClient* giver = current()) {
    giver->s = 0;
    giver->enter = false;
  }
}

void QuestTrigger::Update() {
  if (!enter || !player || !world().input().getKeyDown("e")) return;
  QuestClient* giver = current();
  if (!giver || !giver->ActivateQuest(*player)) return;
  // The old giver is switched off before the step changes, because OnTriggerExit only reaches the
  // giver that is current by then.
  giver->enter = false;
  questStep += 1;
  if (questStep < count()) {
    enter = true;
    if (QuestClient* next = current()) {
      next->s = 0;
      next->enter = true;
    }
  } else {
    // After the last giver the step stays on it, in range but with that giver switched off.
    questStep = count() - 1;
  }
}

void QuestTrigger::OnGUI() {
  if (!player || !enter) return;
  const auto& screen = world().system<Screen>();
  world().system<Gui>().drawTexture(
      {static_cast<float>(screen.width() / 2 - 130), static_cast<float>(screen.height() - 120), 260, 80}, button);
}

}  // namespace rpg
