#pragma once
// Internal to platform/physics: Bullet's world, refreshing before each step the bounds of
// the bodies Bullet moves itself (dynamic bodies that are awake) and of nothing else.
// Bullet would refresh every object at every step, most of a large scene's step when
// little moves. Whatever else is placed (colliders on their own, controllers, kinematic
// bodies) has its bounds refreshed by the simulation where it places it.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class BodyWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
};

}  // namespace engine::detail
