#pragma once
// The story game's teleporter: the shared zone, whose spawn point is "PlayerSpawn1" unless
// the scene says otherwise.
#include "common/world/TeleporterCore.h"

namespace story {

class TeleporterC : public common::TeleporterCore {
 public:
  static constexpr const char* kTypeName = "TeleporterC";
  static constexpr const char* kSpawnPoint = "PlayerSpawn1";
  TeleporterC() { spawnPointName = kSpawnPoint; }
};

}  // namespace story
