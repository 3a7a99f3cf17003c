#include "platform/physics/detail/BodyWorld.h"

namespace engine::detail {

BodyWorld::BodyWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  getDispatchInfo().m_useContinuous = false;
}

void BodyWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isActive() && !body->isKinematicObject()) updateSingleAabb(body);
  }
}

// Damping only: the pose Bullet would predict here is read by the sweeps and by bounds
// stretched over the step, and neither is used.
void BodyWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isStaticOrKinematicObject()) body->applyDamping(timeStep);
  }
}

// Bullet predicts every awake body's pose again here, only to find none that sweeps.
void BodyWorld::createPredictiveContacts(btScalar) { releasePredictiveContacts(); }

}  // namespace engine::detail
