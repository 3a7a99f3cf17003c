#pragma once
// The story game's player spawner: the shared one. Beyond the shared rules, a player it makes
// becomes the target of every "Enemy" whose AI takes one (FollowTargetUser), whether or not
// a camera was found for it.
#include "common/world/SpawnPlayerCore.h"

namespace story {

class SpawnPlayerC : public common::SpawnPlayerCore {
 public:
  static constexpr const char* kTypeName = "SpawnPlayerC";

 protected:
  void playerMade(engine::GameObject& made) override;
};

}  // namespace story
