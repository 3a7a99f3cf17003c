// The Bullet shape of each collider, built from its fields and its object's scale.
#include "platform/physics/detail/Simulation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::detail {

namespace {
// What a size that is not positive becomes.
constexpr float kMinSize = 0.01f;
// The least extent a shape gets from a small scale.
constexpr float kMinExtent = 0.0005f;
constexpr float kBoxMargin = 0.04f;
}  // namespace

void Simulation::buildShape(Part& p) {
  ColliderShape s = p.config;
  Collider& c = *p.collider;
  if (!math::finite(s.center)) {
    warn(c, "has a centre that is not a number; using (0, 0, 0)");
    s.center = {0, 0, 0};
    p.config.center = s.center;
  }
  Vec3 sc = glm::abs(p.scale);
  if (!math::finite(sc)) sc = {1, 1, 1};
  auto positive = [&](float& v, const char* what) {
    if (v > 0 && std::isfinite(v)) return;
    warn(c, std::string("has a ") + what + " that is not positive; using 0.01");
    v = kMinSize;
  };
  std::unique_ptr<btCollisionShape> shape;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      if (!(s.size.x > 0 && s.size.y > 0 && s.size.z > 0) || !math::finite(s.size)) {
        warn(c, "has a size that is not positive " + text(s.size) + "; using 0.01 there");
        for (int i = 0; i < 3; ++i)
          if (!(s.size[i] > 0) || !std::isfinite(s.size[i])) s.size[i] = kMinSize;
      }
      const Vec3 half = glm::max(s.size * sc * 0.5f, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(bt(half));
      box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      positive(s.radius, "radius");
      shape = std::make_unique<btSphereShape>(std::max(s.radius * std::max({sc.x, sc.y, sc.z}), kMinExtent));
      break;
    case ColliderShape::Kind::Capsule: {
      positive(s.radius, "radius");
      if (!(s.height > 0) || !std::isfinite(s.height)) {
        warn(c, "has a height that is not positive; using twice its radius");
        s.height = 2 * s.radius;
      }
      const int axis = p.controller ? 1 : std::clamp(s.direction, 0, 2);
      const float along = sc[axis];
      const float across = p.controller ? std::max(sc.x, sc.z) : std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
      const float r = std::max(s.radius * across, kMinExtent);
      const float cylinder = std::max(s.height * along - 2 * r, 0.0f);
      if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShape::Kind::Ground:
      shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
      break;
  }
  shape->setUserPointer(&p);
  std::unique_ptr<btCollisionShape> old = std::move(p.shape);
  p.shape = std::move(shape);
  if (p.object) {
    p.object->setCollisionShape(p.shape.get());
    if (p.inWorld) {
      // Pairs keep their place; their algorithms are made again for the new shape.
      broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(p.object->getBroadphaseHandle(), dispatcher_.get());
      dynamics_->updateSingleAabb(p.object.get());
    }
  }
  if (p.body) rebuildBody(*p.body);  // the body still holds the old shape until then
}

}  // namespace engine::detail
