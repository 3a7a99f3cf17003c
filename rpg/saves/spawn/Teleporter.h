#pragma once
// A trigger zone that sends the player to another map: it sets the player's spawn point
// name and loads `teleportToMap` (at the end of the frame; the player travels with it).
#include <string>

#include "platform/core/Component.h"

namespace rpg {

class Teleporter : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Teleporter";
  static void Describe(engine::TypeBuilder<Teleporter>& t);
  void Fields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void ChangeMap();

  std::string teleportToMap = "Level1";
  std::string spawnPointName = "PlayerSpawnPoint";
};

}  // namespace rpg
