#include "platform/physics/detail/Overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// A sphere or capsule: every point within `radius` of the segment p..q.
struct Rounded {
  btVector3 p, q;
  float radius;
};

Rounded roundedOf(const btCollisionShape& s, const btTransform& t) {
  if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const auto& sphere = static_cast<const btSphereShape&>(s);
    return {t.getOrigin(), t.getOrigin(), sphere.getRadius()};
  }
  const auto& capsule = static_cast<const btCapsuleShape&>(s);
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  return {t(half), t(-half), capsule.getRadius()};
}

// Squared distance between segments p1..q1 and p2..q2.
float segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  constexpr float eps = 1e-12f;
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  float s = 0, t = 0;
  if (a <= eps && e <= eps) return r.length2();
  if (a <= eps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.dot(r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.dot(d2);
      const float denom = a * e - b * b;
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

bool roundedWithin(const Rounded& a, const Rounded& b, float distance) {
  const float reach = a.radius + b.radius + distance;
  return segmentDistance2(a.p, a.q, b.p, b.q) <= reach * reach;
}

bool boxSphereWithin(const btBoxShape& box, const btTransform& tb, const btVector3& centre, float radius,
                     float distance) {
  const btVector3 local = tb.invXform(centre);
  const btVector3 half = box.getHalfExtentsWithMargin();
  btVector3 nearest;
  for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(local[i], -half[i], half[i]);
  const float reach = radius + distance;
  return (local - nearest).length2() <= reach * reach;
}

// Separating axes: the boxes are within `distance` unless some axis shows a wider gap.
bool boxesWithin(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb,
                 float distance) {
  const btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
  // Most pairs a zone has hold a body well inside it: a centre inside the other box settles it.
  if (boxSphereWithin(a, ta, tb.getOrigin(), 0, 0) || boxSphereWithin(b, tb, ta.getOrigin(), 0, 0)) return true;
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  const btVector3 between = tb.getOrigin() - ta.getOrigin();
  auto gapAlong = [&](const btVector3& axis) {
    float reachA = 0, reachB = 0;
    for (int i = 0; i < 3; ++i) {
      reachA += ea[i] * std::abs(ra.getColumn(i).dot(axis));
      reachB += eb[i] * std::abs(rb.getColumn(i).dot(axis));
    }
    return std::abs(between.dot(axis)) - reachA - reachB;
  };
  for (int i = 0; i < 3; ++i)
    if (gapAlong(ra.getColumn(i)) > distance || gapAlong(rb.getColumn(i)) > distance) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      btVector3 axis = ra.getColumn(i).cross(rb.getColumn(j));
      const float length = axis.length();
      if (length < 1e-5f) continue;  // parallel edges: the face axes have judged them
      if (gapAlong(axis / length) > distance) return false;
    }
  return true;
}

// GJK on the shapes' cores; their margins are the rounding.
bool convexWithin(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                  float distance) {
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result))
    return true;  // the cores overlap, or GJK gave up at a touch
  return result.distance - a.getMargin() - b.getMargin() <= distance;
}

bool rounded(const btCollisionShape& s) {
  return s.getShapeType() == SPHERE_SHAPE_PROXYTYPE || s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

}  // namespace

std::optional<bool> shapesTouch(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                const btTransform& tb, float near, bool touching) {
  const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (rounded(a) && rounded(b)) {
    const bool spheres = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    return roundedWithin(roundedOf(a, ta), roundedOf(b, tb), spheres ? 0.0f : near);
  }
  if (boxA && boxB)
    return boxesWithin(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb, touching ? near : 0);
  if (boxA != boxB && (rounded(a) || rounded(b))) {
    const bool first = boxA;
    const auto& box = static_cast<const btBoxShape&>(first ? a : b);
    const btTransform& boxPose = first ? ta : tb;
    const btCollisionShape& other = first ? b : a;
    const btTransform& otherPose = first ? tb : ta;
    if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
      return boxSphereWithin(box, boxPose, otherPose.getOrigin(), static_cast<const btSphereShape&>(other).getRadius(),
                             near);
    return convexWithin(box, boxPose, static_cast<const btConvexShape&>(other), otherPose, near);
  }
  return std::nullopt;
}

}  // namespace engine::detail
