#pragma once
// Internal to platform/physics: Bullet's world, refreshing before each step the bounds of
// the bodies Bullet moves itself (dynamic bodies that are awake) and of nothing else.
// Bullet would refresh every object at every step, most of a large scene's step when
// little moves. Whatever else is placed (colliders on their own, controllers, kinematic
// bodies) has its bounds refreshed by the simulation where it places it.
//
// No body is swept against tunnelling here, so the world also leaves out the two passes
// that predict every body's pose at the end of the step for those sweeps. A body's bounds
// are then those of its pose now, as the contacts are found there.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class BodyWorld : public btDiscreteDynamicsWorld {
 public:
  BodyWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
            btCollisionConfiguration* config);
  void updateAabbs() override;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace engine::detail
