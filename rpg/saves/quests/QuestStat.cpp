#include "rpg/saves/quests/QuestStat.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/saves/quests/QuestData.h"

using namespace engine;

namespace rpg {

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
int lengthOf(const std::vector<int>& v) { return static_cast<int>(v.size()); }
float px(int v) { return static_cast<float>(v); }
}  // namespace

void QuestStat::Describe(TypeBuilder<QuestStat>& t) {
  t.op("OnOffMenu", &QuestStat::OnOffMenu)
      .op("Clear", &QuestStat::Clear)
      .op("SortQuest", &QuestStat::SortQuest);
}

const QuestData* QuestStat::database() const {
  GameObject* d = questDataBase.get();
  return d ? d->getComponent<QuestData>() : nullptr;
}

void QuestStat::Start() {
  // Only a shorter array is replaced, and with zeros, so a restore that ran first stands.
  if (const QuestData* db = database(); db && lengthOf(questProgress) < db->length())
    questProgress.assign(at(db->length()), 0);
}

void QuestStat::fitToDatabase() {
  if (const QuestData* db = database(); db && lengthOf(questProgress) < db->length())
    questProgress.resize(at(db->length()), 0);
  if (lengthOf(questSlot) < kShownSlots) questSlot.resize(at(kShownSlots), 0);
}

void QuestStat::Update() {
  if (world().input().getKeyDown("q")) OnOffMenu();
}

// Guards each access to questProgress by id. Id 0 is refused because 0 marks an empty slot, so
// element 0 of the array stays unused.
bool QuestStat::progressIndex(int id) const {
  if (id > 0 && id < lengthOf(questProgress)) return true;
  world().console().log("QuestStat: quest id " + std::to_string(id) + " is outside the quest log; read as none");
  return false;
}

int QuestStat::progressOf(int id) const {
  // Id 0 is tested first so that asking about an empty slot writes no console line.
  if (id == 0 || !progressIndex(id)) return 0;
  return questProgress[at(id)];
}

int QuestStat::finishOf(int id) const {
  const QuestData* db = database();
  if (!db) {
    world().console().log("QuestStat: no quest database; finish counts read as 0");
    return 0;
  }
  return db->validId(id) ? db->quest(id).finishProgress : 0;
}

bool QuestStat::cleared(int id) const {
  // With a finish count of 3, counting stops at 3, a hand-in lifts the counter to 13, and the
  // threshold is 12. Ordinary counting therefore cannot make a quest cleared.
  return id != 0 && progressOf(id) >= finishOf(id) + QuestData::kClearedMargin;
}

bool QuestStat::AddQuest(int id) {
  for (int& slot : questSlot) {
    if (slot == id) {
      world().console().log(kAlreadyAccepted);
      return false;
    }
    // The first empty slot ends the search, so a duplicate behind a gap would be missed: adding 7
    // to {4, 0, 7} would store it twice. Removals call SortQuest to prevent such gaps.
    if (slot == 0) {
      slot = id;
      return false;
    }
  }
  world().console().log(kFull);
  return true;
}

// Moves the next held id into each empty slot and keeps the order: {0, 3, 0, 5} becomes {3, 0, 0,
// 5}, then {3, 5, 0, 0}.
void QuestStat::SortQuest() {
  const int n = lengthOf(questSlot);
  for (int i = 0; i < n; ++i) {
    if (questSlot[at(i)] != 0) continue;
    for (int j = i + 1; j < n; ++j)
      if (questSlot[at(j)] > 0) {
        questSlot[at(i)] = questSlot[at(j)];
        questSlot[at(j)] = 0;
        break;
      }
  }
}

bool QuestStat::Progress(int id) {
  if (id == 0) return false;
  bool counted = false;
  for (int i = 0; i < lengthOf(questSlot); ++i) {
    if (questSlot[at(i)] != id) continue;
    // The range check must come first, since it protects the array access after it.
    if (progressIndex(id) && questProgress[at(id)] < finishOf(id)) {
      questProgress[at(id)] += 1;
      counted = true;
    }
    world().console().log("Quest Slot =" + std::to_string(i));
  }
  return counted;
}

bool QuestStat::CheckQuestSlot(int id) const {
  if (id == 0) return false;
  for (int slot : questSlot)
    if (slot == id) return true;
  return false;
}

int QuestStat::CheckQuestProgress(int id) const { return CheckQuestSlot(id) ? progressOf(id) : 0; }

void QuestStat::Clear(int id) {
  if (id == 0) return;
  for (int i = 0; i < lengthOf(questSlot); ++i) {
    if (questSlot[at(i)] != id) continue;
    // The bonus is added on top of the counter instead of resetting it, so cleared stays true once
    // the slot is free.
    if (progressIndex(id)) questProgress[at(id)] += QuestData::kClearBonus;
    questSlot[at(i)] = 0;
    SortQuest();
    world().console().log("Quest Slot =" + std::to_string(i));
  }
}

void QuestStat::OnOffMenu() {
  if (menu) {
    menu = false;
    closeRpgWindow(world());
  } else if (openRpgWindow(world())) {
    menu = true;
  }
}

void QuestStat::OnGUI() {
  if (!menu) return;
  auto& gui = world().system<Gui>();
  gui.box({260, 140, 280, 385}, "Quest Log");
  if (gui.button({490, 142, 30, 30}, "X")) {
    OnOffMenu();
    return;
  }
  const QuestData* db = database();
  const int shown = lengthOf(questSlot) < kShownSlots ? lengthOf(questSlot) : kShownSlots;
  for (int k = 0; k < shown; ++k) {
    const int q = questSlot[at(k)];
    if (q <= 0) continue;
    const std::string name = db ? db->quest(q).questName : std::string{};
    const std::string description = db ? db->quest(q).description : std::string{};
    // Rows are 60 pixels apart: for k = 2 the name is at 305, the Cancel button at 315 and the
    // description at 330.
    gui.label({275, px(185 + 60 * k), 280, 40}, name);
    gui.label({275, px(210 + 60 * k), 280, 40},
              description + " (" + std::to_string(progressOf(q)) + " / " + std::to_string(finishOf(q)) + ")");
    if (gui.button({450, px(195 + 60 * k), 64, 32}, "Cancel")) {
      // A ready quest goes back to not taken too.
      if (progressIndex(q)) questProgress[at(q)] = 0;
      questSlot[at(k)] = 0;
      SortQuest();
    }
  }
}

}  // namespace rpg
