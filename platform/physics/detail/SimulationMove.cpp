// The character controller's move: collide and slide, steps, slopes and the ground.
#include "platform/physics/detail/Simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine::detail {

namespace {
// Depth a controller may overlap something before it is pushed out.
constexpr float kPenetrationSlop = 0.001f;
constexpr int kSlideIterations = 4;
// A surface stops a move only when it faces the move by more than this (the cosine of the
// angle between its normal and the move); a capsule grazing along another reports contacts
// with normals almost across the move.
constexpr float kGrazing = 0.05f;
// Room around a sweep's box for what its time of impact still counts as met.
constexpr float kSweepSlack = 0.01f;
// Other controllers one query of a move looks at: a crowd packed inside each other would
// otherwise make every move look at every member. Walls and bodies are always looked at.
constexpr int kMostControllersMet = 24;
// What the moves of a frame may look at: a floor, and as much again for each move on average,
// a few times what a move among bodies or in a thick crowd looks at (tens). Moves past it
// wait for the next frame, so a crowd packed in one spot costs a few spread-out frames while
// it comes apart.
constexpr std::int64_t kMoveWorkFloor = 50'000;
constexpr std::int64_t kMoveWorkPerMove = 128;

// A controller, told by its broadphase proxy alone, before reaching for the object: in a crowd
// packed in one spot every query of a move passes every member of it.
bool isController(const btBroadphaseProxy& proxy) {
  return (proxy.m_collisionFilterGroup & btBroadphaseProxy::CharacterFilter) != 0;
}

// A controller's capsule, or a sphere: every point within `radius` of the upright segment
// centre +- half. Controllers meet these exactly, without Bullet's iterative tests, so a
// crowd costs a few multiplications a neighbour.
struct Upright {
  btVector3 centre;
  float half = 0;
  float radius = 0;
};

bool uprightOf(const btCollisionObject& o, Upright& out) {
  const btCollisionShape& shape = *o.getCollisionShape();
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    out = {o.getWorldTransform().getOrigin(), 0, static_cast<const btSphereShape&>(shape).getRadius()};
    return true;
  }
  const Entry* e = entryOf(&o);
  if (!e || !e->part || !e->part->controller) return false;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  out = {o.getWorldTransform().getOrigin(), capsule.getHalfHeight(), capsule.getRadius()};
  return true;
}

// From the nearest point of an upright segment of half length `span` at the origin to q: the
// gap between two upright segments, q being from one's centre to the other's and `span` the
// sum of their half lengths.
btVector3 separation(const btVector3& q, float span) { return {q.x(), q.y() - std::clamp(q.y(), -span, span), q.z()}; }

// The point of b's segment nearest to a's, b's centre at the origin and a's at q; where the
// two overlap in height, the middle of the overlap.
btVector3 nearestOnSegment(const Upright& a, const btVector3& q, const Upright& b) {
  const float lo = std::max(q.y() - a.half, -b.half), hi = std::min(q.y() + a.half, b.half);
  if (lo <= hi) return {0, 0.5f * (lo + hi), 0};
  return {0, q.y() > 0 ? b.half : -b.half, 0};
}

// The first fraction of a's move from `from` by `delta` at which it touches b, with the
// normal of b there (toward a) and the point touched. Already touching, the fraction is 0.
bool castUpright(const Upright& a, const btVector3& from, const btVector3& delta, const Upright& b, float& fraction,
                 btVector3& normal, btVector3& point) {
  const btVector3 q0 = from - b.centre;
  const float span = a.half + b.half, reach = a.radius + b.radius;
  // A point moving from q0 by delta against the upright segment of half length `span`.
  auto along = [&](float t) { return q0 + delta * t; };
  float best = 2;
  btVector3 bestOffset;
  if (separation(q0, span).length2() <= reach * reach) {
    best = 0;
    bestOffset = separation(q0, span);
  } else {
    // The side: the horizontal distance reaches `reach`.
    const float qa = delta.x() * delta.x() + delta.z() * delta.z();
    const float qb = q0.x() * delta.x() + q0.z() * delta.z();
    const float qc = q0.x() * q0.x() + q0.z() * q0.z() - reach * reach;
    if (qa > 1e-12f && qb * qb - qa * qc >= 0) {
      const float t = (-qb - std::sqrt(qb * qb - qa * qc)) / qa;
      const btVector3 q = along(t);
      if (t >= 0 && t <= 1 && std::abs(q.y()) <= span) {
        best = t;
        bestOffset = btVector3(q.x(), 0, q.z());
      }
    }
    // The round ends.
    for (float end : {span, -span}) {
      const btVector3 m = q0 - btVector3(0, end, 0);
      const float ea = delta.length2(), eb = m.dot(delta), ec = m.length2() - reach * reach;
      if (ea < 1e-12f || eb * eb - ea * ec < 0) continue;
      const float t = (-eb - std::sqrt(eb * eb - ea * ec)) / ea;
      const btVector3 q = along(t);
      if (t >= 0 && t < best && (end > 0 ? q.y() >= span : q.y() <= -span)) {
        best = t;
        bestOffset = q - btVector3(0, end, 0);
      }
    }
  }
  if (best > 1) return false;
  const float length = bestOffset.length();
  fraction = best;
  normal = length > 1e-6f ? bestOffset / length : -delta.normalized();
  point = b.centre + nearestOnSegment(a, along(best), b) + normal * b.radius;
  return true;
}
// Whether the box `o` keeps clear, by more than Bullet's casts come near, of all a capsule of
// `radius` passes over while its axis moves from `a` to `b`, seen from above: then the sweep
// cannot meet it. Along some direction the box's shadow and the sweep's are apart.
bool boxClearOfSweep(const btCollisionObject& o, const btVector3& a, const btVector3& b, float radius) {
  if (o.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3 half = static_cast<const btBoxShape&>(*o.getCollisionShape()).getHalfExtentsWithMargin();
  const btMatrix3x3& basis = o.getWorldTransform().getBasis();
  const btVector3& c = o.getWorldTransform().getOrigin();
  const float reach = radius + 2e-3f;
  // The box's edges seen from above.
  float edges[3][2];
  for (int i = 0; i < 3; ++i) {
    edges[i][0] = basis[0][i] * half[i];
    edges[i][1] = basis[2][i] * half[i];
  }
  auto apart = [&](float ux, float uz) {
    const float length = std::sqrt(ux * ux + uz * uz);
    if (length < 1e-6f) return false;
    ux /= length;
    uz /= length;
    float shadow = 0;
    for (const auto& e : edges) shadow += std::abs(ux * e[0] + uz * e[1]);
    const float at = ux * c.x() + uz * c.z(), fromA = ux * a.x() + uz * a.z(), fromB = ux * b.x() + uz * b.z();
    return at - shadow > std::max(fromA, fromB) + reach || at + shadow < std::min(fromA, fromB) - reach;
  };
  for (const auto& e : edges)
    if (apart(-e[1], e[0])) return true;
  // Across the axis's path, and from the nearest point of it to the box's centre.
  const float dx = b.x() - a.x(), dz = b.z() - a.z(), path = dx * dx + dz * dz;
  if (apart(-dz, dx)) return true;
  const float t = path > 1e-12f ? std::clamp(((c.x() - a.x()) * dx + (c.z() - a.z()) * dz) / path, 0.0f, 1.0f) : 0.0f;
  return apart(c.x() - (a.x() + dx * t), c.z() - (a.z() + dz * t));
}

// A box standing on one of its faces (an axis upright, as boxes come to rest) is met exactly
// too: all the capsule's centre may not enter is the box's core, stretched up and down by the
// capsule's segment and rounded by its radius and the box's margin (Bullet rounds a box by
// its margin). In the box's frame that is a rounded box, met by a point: its faces as planes,
// its edges as capsules.
constexpr float kUprightBox = 1 - 2e-6f;  // |cos| of the tilt of an axis counted as upright

// The axis of a box that stands upright, or -1.
int uprightAxis(const btCollisionObject& o) {
  if (o.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return -1;
  const btMatrix3x3& basis = o.getWorldTransform().getBasis();
  for (int i = 0; i < 3; ++i)
    if (std::abs(basis[1][i]) >= kUprightBox) return i;
  return -1;
}

// The first fraction of the capsule's move from `from` by `delta` at which it touches the
// box, with the box's normal there (toward the capsule) and the point touched; already
// touching, the fraction is 0.
bool castUprightBox(const btCollisionObject& o, int up, const Upright& mover, const btVector3& from,
                    const btVector3& delta, float& fraction, btVector3& normal, btVector3& point) {
  const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
  const btMatrix3x3& basis = o.getWorldTransform().getBasis();
  const float margin = box.getMargin();
  const float round = mover.radius + margin;
  btVector3 half = box.getHalfExtentsWithoutMargin();
  half[up] += mover.half;
  const btVector3& centre = o.getWorldTransform().getOrigin();
  const btVector3 start = (from - centre) * basis;  // in the box's frame
  const btVector3 move = delta * basis;
  auto clampToCore = [&](const btVector3& q) {
    return btVector3(std::clamp(q.x(), -half.x(), half.x()), std::clamp(q.y(), -half.y(), half.y()),
                     std::clamp(q.z(), -half.z(), half.z()));
  };
  float t = 0;
  if ((start - clampToCore(start)).length2() > round * round) {
    // Where it enters the box grown by the rounding.
    float lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
      const float reach = half[i] + round;
      if (std::abs(move[i]) < 1e-12f) {
        if (std::abs(start[i]) > reach) return false;
        continue;
      }
      float t0 = (-reach - start[i]) / move[i], t1 = (reach - start[i]) / move[i];
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, t0);
      hi = std::min(hi, t1);
      if (lo > hi) return false;
    }
    t = lo;
    const btVector3 at = start + move * t;
    int outside[3], count = 0;
    for (int i = 0; i < 3; ++i)
      if (std::abs(at[i]) > half[i]) outside[count++] = i;
    if (count >= 2) {
      // Past an edge or a corner: the capsules round the edges there, an edge along each
      // axis the entry is not outside of, or all three at a corner.
      float best = 2;
      for (int along = 0; along < 3; ++along) {
        if (count == 2 && (along == outside[0] || along == outside[1])) continue;
        btVector3 edge;
        for (int i = 0; i < 3; ++i) edge[i] = i == along ? 0 : (at[i] > 0 ? half[i] : -half[i]);
        // With the edge's axis as the upright one.
        auto swapped = [&](btVector3 v) {
          std::swap(v[1], v[along]);
          return v;
        };
        float te;
        btVector3 n, p;
        if (castUpright({swapped(start), 0, 0}, swapped(start), swapped(move), {swapped(edge), half[along], round}, te,
                        n, p) &&
            te < best)
          best = te;
      }
      if (best > 1) return false;
      t = best;
    }
  }
  // The normal from the core's nearest point; the point touched on the box's own surface,
  // where the capsule's segment meets it in height (the middle of that), rounded by the margin.
  const btVector3 at = start + move * t;
  btVector3 core = clampToCore(at);
  btVector3 away = at - core;
  if (away.length2() < 1e-12f) {
    // Already deep inside: out through the nearest face.
    int face = 0;
    for (int i = 1; i < 3; ++i)
      if (half[i] - std::abs(at[i]) < half[face] - std::abs(at[face])) face = i;
    away = btVector3(0, 0, 0);
    away[face] = at[face] >= 0 ? 1 : -1;
  }
  const btVector3 n = away.normalized();
  const float own = half[up] - mover.half;
  const float low = std::max(at[up] - mover.half, -own), high = std::min(at[up] + mover.half, own);
  core[up] = low <= high ? 0.5f * (low + high) : (at[up] > 0 ? own : -own);
  fraction = t;
  normal = basis * n;
  point = centre + basis * (core + n * margin);
  return true;
}
}  // namespace

// The first thing a swept capsule meets.
struct Simulation::Sweep {
  bool hit = false;
  float distance = 0;  // along the sweep (its fraction of it while the sweep runs)
  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};
  Part* part = nullptr;
};

// From a controller capsule's centre to its lowest point.
float Simulation::capsuleReach(const Part& p) {
  const auto& capsule = static_cast<const btCapsuleShape&>(*p.shape);
  return capsule.getHalfHeight() + capsule.getRadius();
}

// Whether a controller's move is stopped by another collider.
bool Simulation::blocks(const Part& self, const Part& other) const {
  if (other.trigger || !allowParts(self, other)) return false;
  // Nothing it carries (a held bag, a weapon) gets in its way.
  return !other.collider->transform().isChildOf(self.collider->transform());
}

Simulation::Sweep Simulation::sweep(Part& p, const btVector3& from, const btVector3& to) {
  struct Callback : btCollisionWorld::ConvexResultCallback {
    Callback(Simulation& s, Part& me, const btVector3& d, const btVector3& start, const btVector3& to)
        : sim(s), self(me), dir(d), from(start), delta(to - start) {
      uprightOf(*me.object, mover);
      mover.centre = start;
      // The box the capsule sweeps through, tighter than the broadphase's padded ones.
      const btVector3 extent(mover.radius + kSweepSlack, mover.half + mover.radius + kSweepSlack, mover.radius + kSweepSlack);
      reachLo = start;
      reachLo.setMin(to);
      reachHi = start;
      reachHi.setMax(to);
      reachLo -= extent;
      reachHi += extent;
    }
    // Whether Bullet must sweep against something the move found near it; upright shapes
    // are met here, exactly.
    bool consider(const Nearby& n) const {
      const btBroadphaseProxy& proxy = *n.object->getBroadphaseHandle();
      // Only what the sweep can reach is worth a time of impact.
      if (!TestAabbAgainstAabb2(proxy.m_aabbMin, proxy.m_aabbMax, reachLo, reachHi)) return false;
      float t;
      btVector3 normal, at;
      if (!n.upright) {
        // A box beside the sweep's way is told apart without Bullet; one standing on a face
        // is met here.
        if (boxClearOfSweep(*n.object, from, from + delta, mover.radius)) return false;
        const int up = uprightAxis(*n.object);
        if (up < 0) return true;
        if (castUprightBox(*n.object, up, mover, from, delta, t, normal, at)) take(t, normal, at, n.part);
        return false;
      }
      if (castUpright(mover, from, delta, {n.centre, n.half, n.radius}, t, normal, at)) take(t, normal, at, n.part);
      return false;
    }
    // Keeps the nearest hit that faces the move; surfaces it moves away from or grazes along
    // do not stop it.
    void take(float fraction, const btVector3& n, const btVector3& point, Part* other) const {
      if (n.dot(dir) > -kGrazing || fraction >= nearest) return;
      nearest = fraction;
      best = {true, fraction, n.normalized(), point, other};
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Part* other = sim.partAt(r.m_hitCollisionObject, child);
      if (!other || !sim.blocks(self, *other)) return m_closestHitFraction;
      const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      take(r.m_hitFraction, n, r.m_hitPointLocal, other);
      m_closestHitFraction = nearest;
      return nearest;
    }
    Simulation& sim;
    Part& self;
    btVector3 dir;
    btVector3 from, delta;
    Upright mover;
    btVector3 reachLo, reachHi;
    // Set from needsCollision too, where upright shapes are met.
    mutable float nearest = 1;
    mutable Sweep best;
  };
  const btVector3 delta = to - from;
  const btScalar length = delta.length();
  if (length < 1e-7f) return {};
  Callback cb(*this, p, delta / length, from, to);
  const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  const auto* shape = static_cast<const btConvexShape*>(p.shape.get());
  // What the move gathered near it stands for the broadphase walk of every sweep.
  for (const Nearby& n : nearby_) {
    if (cb.m_closestHitFraction == 0) break;
    if (cb.consider(n))
      btCollisionWorld::objectQuerySingle(shape, a, b, n.object, n.object->getCollisionShape(),
                                          n.object->getWorldTransform(), cb, 0);
  }
  Sweep s = cb.best;
  // Ground, exactly: the capsule's lowest point meets the plane.
  const float reach = capsuleReach(p);
  if (delta.y() < -kGrazing * length)
    for (Part* g : grounds_) {
      if (!g->inWorld || !blocks(p, *g)) continue;
      const float gap = from.y() - reach - g->object->getWorldTransform().getOrigin().y();
      const float t = std::max(gap, 0.0f) / -delta.y();
      if (t <= 1 && (!s.hit || t < s.distance)) {
        const btVector3 at = from + delta * t;
        s = {true, t, btVector3(0, 1, 0), btVector3(at.x(), at.y() - reach, at.z()), g};
      }
    }
  s.distance = s.hit ? s.distance * length : length;
  return s;
}

// The normal of the surface just below a contact point, a little past it away from the
// capsule's axis at `centre`; zero when there is none.
btVector3 Simulation::surfaceBelow(Part& p, const btVector3& point, const btVector3& centre) {
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(Simulation& s, Part& me, const btVector3& a, const btVector3& b)
        : ClosestRayResultCallback(a, b), sim(s), self(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return sim.mayBlock(self, static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Part* other = sim.partAt(r.m_collisionObject, child);
      if (!other || !sim.blocks(self, *other)) return m_closestHitFraction;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Simulation& sim;
    Part& self;
  };
  btVector3 outward = point - centre;
  outward.setY(0);
  if (outward.length2() > 1e-10f) outward.normalize();
  const btVector3 from = point + btVector3(0, 0.05f, 0) + outward * 0.02f;
  const btVector3 to = from - btVector3(0, 0.15f, 0);
  Callback cb(*this, p, from, to);
  dynamics_->rayTest(from, to, cb);
  const float hitY = cb.hasHit() ? from.y() + (to.y() - from.y()) * cb.m_closestHitFraction : to.y();
  for (Part* g : grounds_) {
    const float y = g->inWorld && blocks(p, *g) ? g->object->getWorldTransform().getOrigin().y() : -BT_LARGE_FLOAT;
    if (y <= from.y() && y >= hitY) return btVector3(0, 1, 0);
  }
  return cb.hasHit() ? cb.m_hitNormalWorld : btVector3(0, 0, 0);
}

// Pushes the capsule out of what it overlaps, and tells whether it did. Dynamic bodies are
// left out: the step pushes them out of the controller, never the other way round. Given what
// the move gathered at the capsule (all of it, `gatheredAtCapsule` colliders at its box), the
// first look takes that instead of walking the broadphase again.
bool Simulation::depenetrate(Part& p, btVector3& pos, float skin, const std::int64_t* gatheredAtCapsule) {
  struct Callback : btCollisionWorld::ContactResultCallback {
    Callback(Simulation& s, Part& me) : sim(s), self(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      ++sim.moveWork_;
      if (isController(*proxy) && ++controllersMet > kMostControllersMet) return false;
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      const Entry* e = entryOf(o);
      if (!e || e->dynamic) return false;
      if (!sim.mayBlock(self, o)) return false;
      Upright other;
      if (!uprightOf(*o, other)) return true;
      const btVector3 away = separation(at.centre - other.centre, at.half + other.half);
      const float length = away.length();
      const float d = length - at.radius - other.radius;
      if (d < depth) {
        depth = d;
        // Two standing in one spot part each its own way.
        const float turn = static_cast<float>(self.id) * 2.39996323f;
        normal = length > 1e-6f ? away / length : btVector3(std::cos(turn), 0, std::sin(turn));
      }
      return false;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      const bool selfFirst = w0->getCollisionObject() == self.object.get();
      Part* other = sim.partAt(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                     selfFirst ? index1 : index0);
      if (!other || !sim.blocks(self, *other)) return 0;
      const float d = cp.getDistance();
      if (d < depth) {
        depth = d;
        normal = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      }
      return 0;
    }
    Simulation& sim;
    Part& self;
    Upright at;
    // Set from needsCollision too, where upright shapes are met.
    mutable float depth = -kPenetrationSlop;
    mutable btVector3 normal{0, 1, 0};
    mutable int controllersMet = 0;
  };
  const float reach = capsuleReach(p);
  bool pushed = false;
  for (int i = 0; i < kSlideIterations; ++i) {
    const btTransform at(btQuaternion::getIdentity(), pos);
    p.object->setWorldTransform(at);
    Callback cb(*this, p);
    uprightOf(*p.object, cb.at);
    if (i == 0 && gatheredAtCapsule) {
      btVector3 lo, hi;
      p.shape->getAabb(at, lo, hi);
      std::int64_t looked = 0;
      for (const Nearby& n : nearby_) {
        btBroadphaseProxy* proxy = n.object->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi)) continue;
        ++looked;
        if (cb.needsCollision(proxy)) dynamics_->contactPairTest(p.object.get(), n.object, cb);
      }
      // Counted as the broadphase walk would have: the gathering passed the others over.
      moveWork_ += *gatheredAtCapsule - looked;
    } else {
      dynamics_->contactTest(p.object.get(), cb);
    }
    for (Part* g : grounds_) {
      if (!g->inWorld || !blocks(p, *g)) continue;
      const float d = pos.y() - reach - g->object->getWorldTransform().getOrigin().y();
      if (d < cb.depth) {
        cb.depth = d;
        cb.normal = btVector3(0, 1, 0);
      }
    }
    if (cb.depth >= -kPenetrationSlop) break;
    // Out to a skin's width, where moves keep it.
    pos += cb.normal * (skin - cb.depth);
    pushed = true;
  }
  return pushed;
}

bool Simulation::moveWithinBudget(const CharacterController& cc) {
  const std::int64_t frame = world_.time().frameCount();
  if (frame != moveFrame_) {
    moveFrame_ = frame;
    moveWork_ = 0;
    moveAllowance_ = kMoveWorkFloor;
  }
  moveAllowance_ += kMoveWorkPerMove;
  if (moveWork_ <= moveAllowance_) return true;
  // One line for a run of frames with moves that wait.
  if (frame > lastWaitFrame_ + 1)
    warn(cc, "is one of a crowd packed inside each other; the crowd's moves take turns until it comes apart");
  lastWaitFrame_ = frame;
  return false;
}

// What could block the controller anywhere within `below` and `above` of its capsule's box at
// `at`: one walk of the broadphase for all the sweeps of a move. Tells whether it left no
// controller out, and counts the colliders at the capsule's own box.
bool Simulation::gatherNearby(Part& p, const btVector3& at, const btVector3& below, const btVector3& above,
                              std::int64_t& atCapsule) {
  struct Callback : btBroadphaseAabbCallback {
    Callback(Simulation& s, Part& me, std::vector<Nearby>& to) : sim(s), self(me), out(to) {}
    bool process(const btBroadphaseProxy* proxy) override {
      ++sim.moveWork_;
      if (proxy != self.object->getBroadphaseHandle() && TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi))
        ++atCapsule;
      if (isController(*proxy) && ++controllersMet > kMostControllersMet) return true;
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!sim.mayBlock(self, o)) return true;
      Upright u{btVector3(0, 0, 0), 0, 0};
      const bool upright = uprightOf(*o, u);
      out.push_back({o, sim.partAt(o, -1), u.centre, u.half, u.radius, upright});
      return true;
    }
    Simulation& sim;
    Part& self;
    std::vector<Nearby>& out;
    btVector3 lo, hi;
    std::int64_t atCapsule = 0;
    int controllersMet = 0;
  };
  nearby_.clear();
  Callback cb(*this, p, nearby_);
  p.shape->getAabb(btTransform(btQuaternion::getIdentity(), at), cb.lo, cb.hi);
  broadphase_->aabbTest(cb.lo - below, cb.hi + above, cb);
  atCapsule = cb.atCapsule;
  return cb.controllersMet <= kMostControllersMet;
}

CollisionFlags Simulation::move(CharacterController& cc, Vec3 motion, std::vector<ControllerHit>& hits) {
  Clock::time_point clock = Clock::now();
  struct Lap {
    ~Lap() { lap(total, since); }
    double& total;
    Clock::time_point& since;
  } timed{times_.moves, clock};
  flush();
  Part* pp = cc.part_;
  if (!pp) return CollisionFlags::None;
  Part& p = *pp;
  syncPart(p);  // a resize or teleport since the last step
  flush();
  if (!p.inWorld) return CollisionFlags::None;
  if (!math::finite(motion)) {
    warnOnce(cc, "was asked to move by a vector that is not a number; it stays");
    return CollisionFlags::None;
  }
  if (!moveWithinBudget(cc)) return cc.collisionFlags();

  const auto& capsule = static_cast<const btCapsuleShape&>(*p.shape);
  const float radius = capsule.getRadius();
  const float fullHeight = 2 * (capsule.getHalfHeight() + radius);
  const float skin = std::clamp(std::isfinite(cc.skinWidth) ? cc.skinWidth : 0.0f, 0.001f, 0.5f * radius);
  const float slope = std::clamp(std::isfinite(cc.slopeLimit) ? cc.slopeLimit : 45.0f, 0.0f, 90.0f);
  const float minWalkableY = std::cos(slope * math::kDeg2Rad) - 1e-4f;
  const float stepOffset = std::clamp(std::isfinite(cc.stepOffset) ? cc.stepOffset : 0.0f, 0.0f, fullHeight);
  const btVector3 up(0, 1, 0);

  btVector3 start = p.object->getWorldTransform().getOrigin();
  // The sweeps' reach: across by the horizontal move and a skin (slides only turn what is
  // left of it), up by the rise or the step's lift, down by the fall, a step's snap and two
  // skins.
  const float sideways = std::sqrt(motion.x * motion.x + motion.z * motion.z) + skin + kSweepSlack;
  const float rise = std::max({motion.y, stepOffset, 0.0f}) + skin + kSweepSlack;
  const float fall = std::max(-motion.y, 0.0f) + stepOffset + 2 * skin + kSweepSlack;
  const btVector3 below(sideways, fall, sideways), above(sideways, rise, sideways);
  // Gathered first, what lies about the capsule serves its depenetration too, unless a crowd
  // there had some of it left out. Pushed out, it gathers again where it stands, counting
  // the work of one gathering.
  std::int64_t atCapsule = 0;
  const std::int64_t workBefore = moveWork_;
  const bool whole = gatherNearby(p, start, below, above, atCapsule);
  const std::int64_t gatherWork = moveWork_ - workBefore;
  if (depenetrate(p, start, skin, whole ? &atCapsule : nullptr)) {
    moveWork_ -= gatherWork;
    gatherNearby(p, start, below, above, atCapsule);
  }
  const float feet = start.y() - 0.5f * fullHeight;

  const float vertical = motion.y;
  const btVector3 horizontal(motion.x, 0, motion.z);
  const bool wasGrounded = cc.isGrounded();
  struct Attempt {
    btVector3 pos;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerHit>* hits = nullptr;  // one of the simulation's buffers
    bool steppedWell = true;  // a lifted move came down on ground it can stand on
    bool lowObstacle = false;  // the move across was stopped by something a step could climb
  };
  auto attempt = [&](bool stepping) {
    Attempt a;
    a.hits = &attemptHits_[stepping ? 1 : 0];
    a.hits->clear();
    btVector3& pos = a.pos;
    pos = start;
    auto record = [&](const Sweep& s, const btVector3& dir, float length) {
      a.hits->push_back({&cc, s.part->collider, vec(s.point), vec(s.normal), vec(dir), length});
    };
    // Each sweep reaches a skin further than the move, so it also finds what the move ends
    // within a skin of, and stops a skin short of it.
    // 1. Up: the rise of a jump, or the lift that lets a walk climb a step.
    const float lift = vertical > 0 ? vertical : (stepping ? stepOffset : 0.0f);
    float lifted = 0;
    if (lift > 0) {
      const Sweep s = sweep(p, pos, pos + up * (lift + skin));
      lifted = s.hit ? std::clamp(s.distance - skin, 0.0f, lift) : lift;
      if (s.hit && vertical > 0) {
        a.flags |= CollisionFlags::Above;
        record(s, up, lift);
      }
      pos += up * lifted;
    }
    // 2. Across: slide along what it meets.
    btVector3 remaining = horizontal;
    const btVector3 first = horizontal.length2() > 0 ? horizontal.normalized() : btVector3(0, 0, 0);
    // The wall it last slid along (none yet).
    btVector3 wall(0, 0, 0);
    for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-10f; ++i) {
      const float length = remaining.length();
      const btVector3 dir = remaining / length;
      const Sweep s = sweep(p, pos, pos + dir * (length + skin));
      if (!s.hit) {
        pos += remaining;
        break;
      }
      const float travel = std::clamp(s.distance - skin, 0.0f, length);
      pos += dir * travel;
      record(s, dir, length);
      btVector3 n = s.normal;
      const float height = s.point.y() - feet;
      // The round bottom would ride up any edge; one higher than a step is a wall.
      if (n.y() < minWalkableY || height > stepOffset + 1e-3f) {
        a.flags |= n.y() < -0.5f ? CollisionFlags::Above : CollisionFlags::Sides;
        if (height <= stepOffset + 1e-3f && travel < length) a.lowObstacle = true;
        // A wall or a slope too steep to walk stops it like a wall: no climbing along it.
        n.setY(0);
        if (n.length2() < 1e-8f) break;
        n.normalize();
      }
      remaining = dir * (length - travel);
      remaining -= n * remaining.dot(n);
      if (remaining.dot(first) <= 0) break;
      if (n.y() == 0) {
        // Sent back, by more than grazing, into the wall it slid along and has hardly left
        // (less than a skin), it is in a corner: the sweeps left would only bounce between
        // the two walls, each gaining nothing.
        if (travel < skin && remaining.dot(wall) < -kGrazing * remaining.length()) break;
        wall = n;
      }
    }
    // 3. Down: the fall, and back down what the lift raised. A floor within a skin's reach
    // below counts as ground, so standing still on it stays grounded; walking on the ground
    // it follows the ground down slopes and steps up to the step offset.
    const float drop = (vertical > 0 ? 0.0f : lifted) + std::max(-vertical, 0.0f);
    const float snap = drop > 0 && wasGrounded ? stepOffset : 0.0f;
    if (drop > 0) {
      const Sweep s = sweep(p, pos, pos - up * (drop + snap + 2 * skin));
      if (s.hit) {
        pos -= up * std::clamp(s.distance - skin, 0.0f, drop + snap);
        a.flags |= CollisionFlags::Below;
        record(s, -up, drop);
        // Where the lift set it down must be ground it can stand on, no higher than a step.
        // On a step's edge the round bottom reports a slanted normal: the step's own top,
        // just past the edge, tells an edge from a steep slope.
        const bool rose = pos.y() > start.y() + 1e-4f;
        a.steppedWell = !rose || (s.point.y() - feet <= stepOffset + 1e-3f &&
                                  (s.normal.y() >= minWalkableY || surfaceBelow(p, s.point, pos).y() >= minWalkableY));
      } else {
        pos -= up * drop;
      }
    }
    return a;
  };
  auto across = [&](const Attempt& a) {
    btVector3 d = a.pos - start;
    d.setY(0);
    return d.length();
  };

  // A walk on the ground that something low stopped tries again lifted by the step offset,
  // and keeps that if it went further and came down on ground it can stand on.
  Attempt result = attempt(false);
  const bool canStep = stepOffset > 0 && vertical <= 0 && wasGrounded;
  if (canStep && result.lowObstacle) {
    Attempt stepped = attempt(true);
    if (stepped.steppedWell && across(stepped) > across(result) + 1e-4f) result = std::move(stepped);
  }
  const btVector3 pos = result.pos;
  hits.assign(result.hits->begin(), result.hits->end());

  Transform& t = cc.transform();
  const Vec3 offset = t.rotation() * (p.config.center * p.scale);
  t.setPosition(vec(pos) - offset);
  p.stamp = t.worldStamp();
  p.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
  dynamics_->updateSingleAabb(p.object.get());
  return result.flags;
}

}  // namespace engine::detail
