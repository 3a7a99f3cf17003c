/*
 * Exposes the character records to the field visitor and looks one up by id, with a console line
 * and null for an id out of range.
 */
#include "rpg/saves/title/CharacterData.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void PlayerData::Fields(FieldVisitor& v) {
  v.field("playerName", playerName);
  v.field("playerPrefab", playerPrefab);
  v.field("characterSelectModel", characterSelectModel);
  v.field("description", description);
  v.field("guiDescription", guiDescription);
}

void CharacterData::Fields(FieldVisitor& v) { v.field("player", player); }

const PlayerData* CharacterData::character(int id) const {
  // Points into the list itself, so don't keep it across a change to that list.
  if (id >= 0 && id < count()) return &player[static_cast<std::size_t>(id)];
  world().console().log("CharacterData: character " + std::to_string(id) + " does not exist; read as none");
  return nullptr;
}

}  // namespace rpg
