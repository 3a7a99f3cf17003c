#pragma once
// An enemy controller that chases a target the world can hand it: the player spawner points
// every "Enemy" at a player it has just made through this, so that it needs no list of the
// controllers. The gang members' AI implements it by setting its `followTarget`.
#include "platform/core/GameObject.h"

namespace story {

class FollowTargetUser {
 public:
  virtual ~FollowTargetUser() = default;
  virtual void setFollowTarget(engine::GameObject& target) = 0;
};

}  // namespace story
