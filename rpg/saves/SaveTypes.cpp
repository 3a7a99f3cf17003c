#include "rpg/saves/SaveTypes.h"

#include "rpg/saves/quests/QuestData.h"
#include "rpg/saves/quests/QuestStat.h"

namespace rpg {

void registerSaveTypes(engine::TypeRegistry& types) {
  types.add<QuestStat>();
  types.add<QuestData>();
}

}  // namespace rpg
