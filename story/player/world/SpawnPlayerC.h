#pragma once
// The story game's player spawner: the shared one, reading the story stat block, the story
// orbit camera and the camera of the player's attack controller. Beyond the shared rules, a
// player it makes becomes the target of every "Enemy" whose AI takes one (FollowTargetUser),
// whether or not a camera was found for it.
#include "common/world/SpawnPlayerCore.h"

namespace story {

class SpawnPlayerC : public common::SpawnPlayerCore {
 public:
  static constexpr const char* kTypeName = "SpawnPlayerC";

 protected:
  common::StatBlock* statsOf(engine::GameObject& p) const override;
  engine::GameObject* ownCameraOf(engine::GameObject& p) const override;
  common::OrbitCamera* orbitCameraOf(engine::GameObject& camera) const override;
  void playerMade(engine::GameObject& made) override;
};

}  // namespace story
