#pragma once
// The story game's teleporter: the shared zone, writing the story stat block, whose spawn
// point is "PlayerSpawn1" unless the scene says otherwise.
#include "common/world/TeleporterCore.h"

namespace story {

class TeleporterC : public common::TeleporterCore {
 public:
  static constexpr const char* kTypeName = "TeleporterC";
  static constexpr const char* kSpawnPoint = "PlayerSpawn1";
  TeleporterC() { spawnPointName = kSpawnPoint; }

 protected:
  common::StatBlock* statsOf(engine::GameObject& p) const override;
};

}  // namespace story
