#pragma once
// A quest giver: a character with a trigger zone. While the player stands in it, "e" (or the
// window's "Next") talks in pages chosen by the state of the giver's quest: the offer (then
// the quest is accepted), the reminder, the hand-in (rewards, then the quest is cleared), or
// the words after it was cleared. The action of a page set runs on the press after its last
// page. A talk pauses the game, and like every role-playing window it opens only while the
// game runs. A chain of givers (QuestTrigger) may drive it instead of its own zone.
//
// Leaving: any collider that leaves the zone makes "e" inert until the player enters again.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"

namespace rpg {

class QuestData;
class QuestStat;

class QuestClient : public engine::Component {
 public:
  static constexpr const char* kTypeName = "QuestClient";
  static constexpr float kErrorSeconds = 1;
  static void Describe(engine::TypeBuilder<QuestClient>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void NextPage();
  void TakeQuest();
  void TalkOnly();
  void FinishQuest();
  // Gives the rewards when the held quest has reached its finish count (the log is untouched).
  void CheckQuestCondition();
  void Talking();
  void CloseTalk();
  // A chain drives the giver: returns whether it has handed its quest in.
  bool ActivateQuest(engine::GameObject& p);

  int questId = 1;
  engine::Ref<engine::GameObject> questData;
  engine::Texture button;
  engine::Texture textWindow;
  bool enter = false;
  bool showGui = false;
  bool showError = false;
  int s = 0;  // pages shown in this conversation
  engine::Ref<engine::GameObject> player;
  std::vector<std::string> talkText = std::vector<std::string>(3);
  std::vector<std::string> ongoingQuestText = std::vector<std::string>(1);
  std::vector<std::string> finishQuestText = std::vector<std::string>(1);
  std::vector<std::string> alreadyFinishText = std::vector<std::string>(1);
  std::string errorLog = "Quest Full...";
  engine::GuiStyle textStyle;
  bool acceptQuest = false;
  bool trigger = true;
  int textLength = 0;
  std::string showText;
  bool thisActive = false;
  bool questFinish = false;
  std::string sendMsgWhenTakeQuest;

 private:
  engine::Routine AcceptQuest();
  void usePages(const std::vector<std::string>& pages);
  QuestStat* log() const;
  const QuestData* database() const;
};

}  // namespace rpg
