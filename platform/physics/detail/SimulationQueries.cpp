// The physics world's queries: rays and sphere overlaps.
#include "platform/physics/detail/Simulation.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::detail {

namespace {

constexpr float kFirstRayStretch = 8;  // m
constexpr float kRayOverlap = 0.01f;   // m

struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const Simulation& s, const Simulation::RayQuery& q, bool every) : sim(s), query(q), all(every) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return sim.mayMatch(static_cast<btCollisionObject*>(proxy->m_clientObject), query.mask, query.triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Part* p = sim.partAt(r.m_collisionObject, child);
    if (!p || !sim.queryAccepts(*p, query.mask, query.triggers)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits.push_back({p, r.m_hitFraction, n});
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    hits.assign(1, {p, r.m_hitFraction, n});
    return r.m_hitFraction;
  }

  struct Found {
    Part* part;
    btScalar fraction;
    btVector3 normal;
  };
  const Simulation& sim;
  const Simulation::RayQuery& query;
  bool all;
  std::vector<Found> hits;
};

}  // namespace

std::vector<RaycastHit> Simulation::rayHits(const RayQuery& q, bool all) {
  std::vector<RaycastHit> out;
  if (!math::finite(q.origin) || !math::finite(q.direction) || std::isnan(q.length)) return out;
  const Vec3 dir = math::normalized(q.direction);
  const float length = std::min(q.length, Physics::kMaxRayLength);
  if (dir == Vec3(0) || !(length > 0) || q.mask == 0) return out;
  flush();
  struct Hit {
    Part* part;
    float distance;
    btVector3 normal;
  };
  std::vector<Hit> hits;
  // Ground first, exactly (a ray from below it starts inside it and passes); the closest
  // hit is never beyond it.
  float reach = length;
  for (Part* g : grounds_) {
    if (!g->inWorld || !queryAccepts(*g, q.mask, q.triggers)) continue;
    const float height = q.origin.y - g->object->getWorldTransform().getOrigin().y();
    if (!(height > 0 && dir.y < 0) || height / -dir.y > length) continue;
    hits.push_back({g, height / -dir.y, btVector3(0, 1, 0)});
    if (!all) reach = std::min(reach, height / -dir.y);
  }
  // Bullet tests everything along a ray before it picks the closest, so the closest is
  // looked for over lengthening stretches, stopping at the first that hits something.
  float begin = 0, stretch = all ? reach : kFirstRayStretch;
  while (begin < reach) {
    const float end = std::min(reach, begin + stretch);
    RayCallback cb(*this, q, all);
    dynamics_->rayTest(bt(q.origin + dir * begin), bt(q.origin + dir * end), cb);
    for (const auto& f : cb.hits) hits.push_back({f.part, begin + f.fraction * (end - begin), f.normal});
    if (!all && !cb.hits.empty()) break;
    // Overlapping a little: a surface exactly at the end of one stretch is hit by neither.
    begin = end < reach ? end - kRayOverlap : end;
    stretch *= 4;
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.part->id < b.part->id;
  });
  if (!all && hits.size() > 1) hits.resize(1);
  // (Bullet reports no hit on a collider the ray starts inside.)
  for (const Hit& h : hits) {
    RaycastHit hit;
    hit.distance = h.distance;
    hit.point = q.origin + dir * h.distance;
    hit.normal = math::normalized(vec(h.normal));
    hit.collider = h.part->collider;
    out.push_back(hit);
  }
  return out;
}

bool Simulation::raycast(const RayQuery& q, RaycastHit* hit) {
  std::vector<RaycastHit> hits = rayHits(q, false);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> Simulation::raycastAll(const RayQuery& q) { return rayHits(q, true); }

namespace {
bool sphereUsable(Vec3 centre, float radius, int mask) {
  return math::finite(centre) && radius > 0 && std::isfinite(radius) && mask != 0;
}

std::vector<Collider*> nearestFirst(std::vector<std::pair<Part*, float>>& found) {
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first->id < b.first->id;
  });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (const auto& f : found) out.push_back(f.first->collider);
  return out;
}
}  // namespace

// The distance from the centre to the part's surface when the part is in the world, the
// query takes it and the sphere reaches it.
std::optional<float> Simulation::sphereReaches(const Part& p, const btTransform& pose, const btVector3& centre,
                                               float radius, int mask, QueryTriggers triggers) const {
  if (!queryAccepts(p, mask, triggers)) return std::nullopt;
  const float d = surfaceDistance(p, pose, centre);
  if (d > radius) return std::nullopt;
  return d;
}

// A sphere against each collider whose bounds it reaches, by exact distance from the centre
// to the collider's surface (0 inside it; ground counts everything below it as inside).
std::vector<Collider*> Simulation::overlapSphere(Vec3 centre, float radius, int mask, QueryTriggers triggers) {
  if (!sphereUsable(centre, radius, mask)) return {};
  flush();
  struct Candidates : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
    std::vector<const btCollisionObject*> objects;
  } candidates;
  const btVector3 c = bt(centre);
  broadphase_->aabbTest(c - btVector3(radius, radius, radius), c + btVector3(radius, radius, radius), candidates);

  std::vector<std::pair<Part*, float>> found;
  auto consider = [&](Part& p, const btTransform& pose) {
    if (auto d = sphereReaches(p, pose, c, radius, mask, triggers)) found.emplace_back(&p, *d);
  };
  for (const btCollisionObject* o : candidates.objects) {
    const Entry* e = entryOf(o);
    if (!e) continue;
    if (e->part) {
      consider(*e->part, o->getWorldTransform());
    } else if (e->body->parts.size() == 1) {
      consider(*e->body->parts[0], o->getWorldTransform());
    } else {
      for (Part* p : e->body->parts)
        consider(*p, o->getWorldTransform() * e->body->compound->getChildTransform(p->child));
    }
  }
  return nearestFirst(found);
}

// The same test on a given list: a part counts where the world holds it (on its own or in
// its body's shape), as the broadphase would have offered it.
std::vector<Collider*> Simulation::overlapSphere(Vec3 centre, float radius, std::span<Collider* const> among) {
  if (!sphereUsable(centre, radius, Physics::kAllLayers)) return {};
  flush();
  const btVector3 c = bt(centre);
  std::vector<std::pair<Part*, float>> found;
  for (Collider* collider : among) {
    Part* p = collider ? collider->part_ : nullptr;
    if (!p) continue;
    btTransform pose;
    if (p->body) {
      if (!p->body->inWorld) continue;
      pose = p->body->object->getWorldTransform();
      if (p->child >= 0) pose = pose * p->body->compound->getChildTransform(p->child);
    } else if (p->inWorld) {
      pose = p->object->getWorldTransform();
    } else {
      continue;
    }
    if (auto d = sphereReaches(*p, pose, c, radius, Physics::kAllLayers, QueryTriggers::Collide)) found.emplace_back(p, *d);
  }
  return nearestFirst(found);
}

float Simulation::surfaceDistance(const Part& p, const btTransform& pose, const btVector3& point) {
  const btVector3 local = pose.invXform(point);
  switch (p.config.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half = static_cast<const btBoxShape&>(*p.shape).getHalfExtentsWithMargin();
      const btVector3 outside(std::max(std::abs(local.x()) - half.x(), 0.0f), std::max(std::abs(local.y()) - half.y(), 0.0f),
                              std::max(std::abs(local.z()) - half.z(), 0.0f));
      return outside.length();
    }
    case ColliderShape::Kind::Sphere:
      return std::max(local.length() - static_cast<const btSphereShape&>(*p.shape).getRadius(), 0.0f);
    case ColliderShape::Kind::Capsule: {
      const auto& capsule = static_cast<const btCapsuleShape&>(*p.shape);
      const int axis = capsule.getUpAxis();
      btVector3 onAxis(0, 0, 0);
      onAxis[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
      return std::max((local - onAxis).length() - capsule.getRadius(), 0.0f);
    }
    case ColliderShape::Kind::Ground:
      return std::max(local.y(), 0.0f);
  }
  return 0;
}

}  // namespace engine::detail
