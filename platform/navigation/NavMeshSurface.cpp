/*
 * Turns a scene's colliders, or the surface's own triangles, into world-space geometry and hands
 * it to Navigation::build with the area and the agent settings. Box, sphere and capsule colliders
 * become twelve triangles each by way of halfExtents and addBox; a ground becomes two that span
 * the whole area. Colliders are read at the moment Build runs, so one that moves or appears later
 * changes nothing until Build runs again.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {

// Half the size of the box a collider's shape stands in for, in its object's space.
Vec3 halfExtents(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return shape.size * 0.5f;
    case ColliderShape::Kind::Sphere:
      return {shape.radius, shape.radius, shape.radius};
    case ColliderShape::Kind::Capsule: {
      Vec3 half{shape.radius, shape.radius, shape.radius};
      // Half the height is the reach along the axis, but no less than the radius: radius 0.5 gives
      // 1 at height 2 and 0.5 at height 0.6.
      const float along = std::max(shape.height * 0.5f, shape.radius);
      if (shape.direction == 0) half.x = along;
      else if (shape.direction == 2) half.z = along;
      else half.y = along;
      return half;
    }
    case ColliderShape::Kind::Ground:
      break;
  }
  return {0, 0, 0};
}

// A triangle whose walkable side faces away from `inside`.
void addFacing(NavGeometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  // Recast takes (b - a) x (c - a) as the up side of a triangle.
  const Vec3 up = math::cross(b - a, c - a);
  // Swapping two corners turns the triangle over, so callers may list corners in either order.
  if (math::dot(up, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  g.addTriangle(a, b, c);
}

void addBox(NavGeometry& g, const Transform& t, Vec3 center, Vec3 half) {
  std::array<Vec3, 8> p;
  // Bit 0 of i picks the x side, bit 1 the y side and bit 2 the z side: corner 6 is (-x, +y, +z).
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    p[static_cast<std::size_t>(i)] = t.transformPoint(center + corner);
  }
  const Vec3 inside = t.transformPoint(center);
  // Each face by its four corners around it (indices by the x, y, z bits above).
  constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  // The diagonal from f[0] to f[2] splits a face into its two triangles.
  for (const auto& f : faces) {
    addFacing(g, p[f[0]], p[f[1]], p[f[2]], inside);
    addFacing(g, p[f[0]], p[f[2]], p[f[3]], inside);
  }
}

template <class C>
void addStatic(World& world, NavGeometry& g) {
  for (C* c : world.findObjectsOfType<C>()) {
    // The body is looked up on the tree: one added this frame is not attached until the step.
    if (!c->isActiveAndEnabled() || c->isTrigger() || c->gameObject().template getComponentInParent<Rigidbody>())
      continue;
    const ColliderShape shape = c->shape();
    addBox(g, c->transform(), shape.center, halfExtents(shape));
  }
}

}  // namespace

bool NavMeshSurface::Build() {
  const Vec3 middle = transform().position() + center;
  const Vec3 half = size * 0.5f;
  const Vec3 min = middle - half, max = middle + half;
  NavGeometry geometry;
  // One non-empty list is enough to leave the colliders out; vertices without triangles make the
  // build fail.
  if (!vertices.empty() || !triangles.empty()) {
    for (const Vec3& v : vertices) geometry.vertices.push_back(transform().transformPoint(v));
    geometry.triangles = triangles;
  } else {
    addStatic<BoxCollider>(world(), geometry);
    addStatic<SphereCollider>(world(), geometry);
    addStatic<CapsuleCollider>(world(), geometry);
    for (GroundCollider* ground : world().findObjectsOfType<GroundCollider>()) {
      if (!ground->isActiveAndEnabled() || ground->isTrigger()) continue;
      const float y = ground->transform().position().y;
      // A ground level with the bottom or top of the area still counts.
      if (y < min.y || y > max.y) continue;
      // The corner order gives both triangles a cross product that points up, as Recast needs for
      // a walkable side.
      geometry.addTriangle({min.x, y, min.z}, {min.x, y, max.z}, {max.x, y, max.z});
      geometry.addTriangle({min.x, y, min.z}, {max.x, y, max.z}, {max.x, y, min.z});
    }
  }
  NavMeshSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.maxClimb = maxClimb;
  settings.maxSlope = maxSlope;
  settings.cellSize = cellSize;
  settings.cellHeight = cellHeight;
  return world().system<Navigation>().build(geometry, min, max, settings, gameObject().name());
}

void NavMeshSurface::Fields(FieldVisitor& v) {
  v.field("center", center);
  v.field("size", size);
  v.field("agentRadius", agentRadius);
  v.field("agentHeight", agentHeight);
  v.field("maxClimb", maxClimb);
  v.field("maxSlope", maxSlope);
  v.field("cellSize", cellSize);
  v.field("cellHeight", cellHeight);
  v.field("vertices", vertices);
  v.field("triangles", triangles);
}

}  // namespace engine
