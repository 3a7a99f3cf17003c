#include "common/records/CharacterDataCore.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace common {

void PlayerData::Fields(engine::FieldVisitor& v) {
  v.field("playerName", playerName);
  v.field("playerPrefab", playerPrefab);
  v.field("characterSelectModel", characterSelectModel);
  v.field("description", description);
  v.field("guiDescription", guiDescription);
}

const PlayerData* CharacterDataCore::character(int id) const {
  // With the default three records, ids 0 to 2 give a pointer into `player`, stale once that
  // vector reallocates.
  if (id >= 0 && id < count()) return &player[static_cast<std::size_t>(id)];
  world().console().log(type().name + ": character " + std::to_string(id) + " does not exist; read as none");
  return nullptr;
}

}  // namespace common
