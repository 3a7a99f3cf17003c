#pragma once
// Internal to platform/physics: whether two convex shapes touch, answered without working
// out contact points or penetration depths; trigger pairs need only that yes or no. It
// counts a touch as Bullet's contacts do: two spheres touch when they meet; two boxes when
// they meet, and then until they are more than `near` apart (`touching`: they touched at
// the last step); other pairs when they come within `near` of each other. Spheres and capsules are met
// exactly, a box and a sphere exactly, two boxes by their separating axes, a box and a
// capsule by GJK on the margin-rounded box (as Bullet's convex contacts are). Other shapes
// get no answer: the caller asks Bullet.
#include <btBulletDynamicsCommon.h>

#include <optional>

namespace engine::detail {

std::optional<bool> shapesTouch(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                const btTransform& tb, float near, bool touching);

}  // namespace engine::detail
