#pragma once
// The story player's quest log (the shared quest-log fields); the "Temp" group at death
// reads it.
#include "common/saves/QuestStatCore.h"

namespace story {

class QuestStatC : public common::QuestStatCore {
 public:
  static constexpr const char* kTypeName = "QuestStatC";
};

}  // namespace story
