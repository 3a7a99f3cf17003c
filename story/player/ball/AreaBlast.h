#pragma once
// What ball mode asks of the area blast, which lives with the robot's ball transformation:
// set a blast off around the player or the ball, and start the two clean-ups (remove the
// ragdolls, bring the hidden characters back) that clear whatever earlier blasts left. Each
// call starts its own timed routine. The blast component implements this; ball mode finds
// it by this part, on the transformation's object or as the first one in the scene.
#include "platform/core/Component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace story {

class AreaBlast {
 public:
  virtual ~AreaBlast() = default;
  virtual void StartExplosion() = 0;
  virtual void DestroyRagDolls() = 0;
  virtual void ActiveChracters() = 0;

  // The first component of `object` that plays the part; null when none does.
  static AreaBlast* on(const engine::GameObject& object);
  // The first one on an object in play; null when the scene has none.
  static AreaBlast* inScene(const engine::World& world);
};

}  // namespace story
