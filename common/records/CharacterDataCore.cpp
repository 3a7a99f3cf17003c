#include "common/records/CharacterDataCore.h"

#include "platform/core/GameObject.h"

namespace common {

void PlayerData::Fields(engine::FieldVisitor& v) {
  v.field("playerName", playerName);
  v.field("playerPrefab", playerPrefab);
  v.field("characterSelectModel", characterSelectModel);
  v.field("description", description);
  v.field("guiDescription", guiDescription);
}

}  // namespace common
