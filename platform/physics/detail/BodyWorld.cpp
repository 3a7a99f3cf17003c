#include "platform/physics/detail/BodyWorld.h"

namespace engine::detail {

void BodyWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isActive() && !body->isKinematicObject()) updateSingleAabb(body);
  }
}

}  // namespace engine::detail
