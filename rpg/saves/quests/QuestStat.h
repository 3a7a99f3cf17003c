#pragma once
// The role-playing player's quest log over the shared quest-log fields: up to five accepted
// quests, packed towards the front, and a progress counter per quest id. A quest is cleared
// once its progress reaches its finish count + 9 (a hand-in adds 10 and frees its slot).
// The key "q" opens the log's window (the role-playing window rule), where a held quest can
// be cancelled back to not taken.
//
// Ids index the progress array only after a range check: an id outside it reads as none with
// a console line. The finish counts come from the quest database (`questDataBase`).
#include "common/saves/QuestStatCore.h"

namespace rpg {

class QuestData;

class QuestStat : public common::QuestStatCore {
 public:
  static constexpr const char* kTypeName = "QuestStat";
  static constexpr const char* kAlreadyAccepted = "You Already Accept this Quest";
  static constexpr const char* kFull = "Full";
  static constexpr int kShownSlots = 5;
  static void Describe(engine::TypeBuilder<QuestStat>& t);
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // True when every slot holds another quest and nothing was added.
  bool AddQuest(int id);
  void SortQuest();
  void OnOffMenu();
  // True when a count was added (the quest is held and below its finish count).
  bool Progress(int id);
  bool CheckQuestSlot(int id) const;
  // The progress of a held quest, else 0.
  int CheckQuestProgress(int id) const;
  void Clear(int id);

  // The progress of any quest id (held or not); 0 for an id outside the array.
  int progressOf(int id) const;
  // The finish count of a quest in the database; none (a console line) reads as 0.
  int finishOf(int id) const;
  bool cleared(int id) const;
  const QuestData* database() const;
  // Grows the progress array to the database's length and the slots to five, keeping what
  // they hold (after a restore, and before the window reads them).
  void fitToDatabase();

 private:
  bool progressIndex(int id) const;
};

}  // namespace rpg
