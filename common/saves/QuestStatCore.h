#pragma once
// The player's quest log, the same fields in both games: the accepted quests and a progress
// counter per quest id. The "Temp" group at death reads both arrays.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

class QuestStatCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "QuestStatCore";
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::GameObject> questDataBase;             // carries the quest database
  std::vector<int> questProgress = std::vector<int>(20, 0);  // progress per quest id
  std::vector<int> questSlot = std::vector<int>(5, 0);       // accepted quest ids, 0 = empty
  bool menu = false;

 protected:
  QuestStatCore() = default;
};

}  // namespace common
