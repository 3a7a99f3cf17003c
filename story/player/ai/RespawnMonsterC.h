#pragma once
// The story respawner: the shared one-shot rule (common/ai), with no difference.
#include "common/ai/RespawnMonsterCore.h"

namespace story {

class RespawnMonsterC : public common::RespawnMonsterCore {
 public:
  static constexpr const char* kTypeName = "RespawnMonsterC";
};

}  // namespace story
