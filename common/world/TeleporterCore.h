#pragma once
// A trigger zone of both games that sends the player to another scene: when a collider
// tagged "Player" enters, the player's stat block takes `spawnPointName` (where the next
// scene's player spawner puts it) and the scene `teleportToMap` is loaded. A player without
// a stat block is still sent, with a console line; an unknown scene is refused by the scene
// manager with its own line.
#include <string>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

namespace common {

class TeleporterCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TeleporterCore";
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Loads the scene `teleportToMap`.
  void ChangeMap();

  std::string teleportToMap = "Level1";
  std::string spawnPointName = "PlayerSpawnPoint";

 protected:
  TeleporterCore() = default;
};

}  // namespace common
