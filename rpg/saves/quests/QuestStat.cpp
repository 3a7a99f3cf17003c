#include "rpg/saves/quests/QuestStat.h"

#include "platform/core/GameObject.h"

namespace rpg {

void QuestStat::Fields(engine::FieldVisitor& v) {
  v.field("questDataBase", questDataBase);
  v.field("questProgress", questProgress);
  v.field("questSlot", questSlot);
  v.field("menu", menu);
}

}  // namespace rpg
