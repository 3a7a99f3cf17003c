#pragma once
// The role-playing player's quest log (the shared quest-log fields). The stat block's save
// at death reads it; the log's window and operations come with the quest system.
#include "common/quests/QuestStatCore.h"

namespace rpg {

class QuestStat : public common::QuestStatCore {
 public:
  static constexpr const char* kTypeName = "QuestStat";
};

}  // namespace rpg
