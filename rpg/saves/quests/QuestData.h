#pragma once
// The role-playing quest database: one record per quest, index = quest id (id 0 means no
// quest everywhere, so record 0 is not a real quest). Users reach a record only through the
// checked look-up: an id outside the list reads as none with a console line, so a damaged
// save or a mistyped scene id never indexes past it. Clearing a quest hands out its rewards;
// a reward that finds the bag full is lost.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace engine {
class GameObject;
}

namespace rpg {

struct Quest {
  std::string questName;
  engine::Texture icon;
  std::string description;
  int finishProgress = 5;  // the count at which it can be handed in
  int rewardCash = 100;
  int rewardExp = 100;
  std::vector<int> rewardItemID;       // usable ids, one of each
  std::vector<int> rewardEquipmentID;  // equipment ids

  void Fields(engine::FieldVisitor& v);
};

class QuestData : public engine::Component {
 public:
  static constexpr const char* kTypeName = "QuestData";
  // Progress beyond a quest's finish count by which it reads as cleared; a hand-in adds 10.
  static constexpr int kClearedMargin = 9;
  static constexpr int kClearBonus = 10;
  void Fields(engine::FieldVisitor& v) override;

  // Cash, experience, then the items and the equipment of quest `id`; the log is untouched.
  void QuestClear(int id, engine::GameObject& player);
  // True when `id` names a real quest (1 to length - 1); otherwise a console line.
  bool validId(int id) const;
  // The record of a valid id; anything else reads as a neutral record.
  const Quest& quest(int id) const;
  int length() const { return static_cast<int>(questData.size()); }

  std::vector<Quest> questData = std::vector<Quest>(3);
};

}  // namespace rpg
