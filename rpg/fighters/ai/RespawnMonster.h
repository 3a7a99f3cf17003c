#pragma once
// The role-playing respawner: the shared one-shot rule (common/ai).
#include "common/ai/RespawnMonsterCore.h"

namespace rpg {

class RespawnMonster : public common::RespawnMonsterCore {
 public:
  static constexpr const char* kTypeName = "RespawnMonster";
};

}  // namespace rpg
