#include "rpg/saves/SaveTypes.h"

#include "rpg/saves/quests/Dialogue.h"
#include "rpg/saves/stage/GameOver.h"
#include "rpg/saves/gates/Gate.h"
#include "rpg/saves/gates/IgnorePlayerCollision.h"
#include "rpg/saves/gates/PickupKey.h"
#include "rpg/saves/keys/SaveLoad.h"
#include "rpg/saves/quests/QuestClient.h"
#include "rpg/saves/quests/QuestData.h"
#include "rpg/saves/quests/QuestProgressive.h"
#include "rpg/saves/quests/QuestStat.h"
#include "rpg/saves/quests/QuestTrigger.h"
#include "rpg/saves/quests/SpawnFromQuest.h"
#include "rpg/saves/stage/CheckPoint.h"
#include "rpg/saves/stage/StageClear.h"
#include "rpg/saves/spawn/DontDestroyOnload.h"
#include "rpg/saves/spawn/SpawnPlayer.h"
#include "rpg/saves/spawn/Teleporter.h"
#include "rpg/saves/stage/StageStart.h"
#include "rpg/saves/title/CharacterData.h"
#include "rpg/saves/title/Title.h"

namespace rpg {

// A new component of this area needs its header included above and an add line here, unless it is
// registered elsewhere; without that, scene files cannot name it. Each add is instantiated for its
// own type, which is why the full headers are included.
void registerSaveTypes(engine::TypeRegistry& types) {
  types.add<QuestStat>();
  types.add<QuestData>();
  types.add<QuestClient>();
  types.add<QuestTrigger>();
  types.add<QuestProgressive>();
  types.add<SpawnFromQuest>();
  types.add<SaveLoad>();
  types.add<StageStart>();
  types.add<CheckPoint>();
  types.add<StageClear>();
  types.add<GameOver>();
  types.add<Dialogue>();
  types.add<Gate>();
  types.add<PickupKey>();
  types.add<IgnorePlayerCollision>();
  types.add<CharacterData>();
  types.add<Title>();
  types.add<SpawnPlayer>();
  types.add<Teleporter>();
  types.add<DontDestroyOnload>();
}

}  // namespace rpg
