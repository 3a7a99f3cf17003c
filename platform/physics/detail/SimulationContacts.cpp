// The step and its contacts: trigger pairs answered by overlap tests, solid pairs by Bullet's
// manifolds, and the enter, stay and exit calls made from the change since the last step.
#include "platform/physics/detail/Simulation.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/detail/Overlap.h"

namespace engine::detail {

namespace {
// A stay is made only for a pair that has a listener: a component whose type has its own
// OnTriggerStay, on the collider's object or on the body a child collider belongs to.
bool hearsStays(const Part& p) {
  if (p.owner->hearsTriggerStay()) return true;
  const GameObject* carrier = p.body ? p.body->owner : p.attached ? &p.attached->gameObject() : nullptr;
  return carrier && carrier != p.owner && carrier->hearsTriggerStay();
}

// A manifold point this close (or overlapping) counts as touching.
constexpr float kTouchDistance = 0.01f;

const Entry& entryOfPart(const Part& p) { return p.body ? p.body->entry : p.entry; }

// Sorts by key a byte at a time, from the lowest, passing over the bytes all keys share: keys
// join two collider serials, so most of their bytes are zero. Thousands of touches a step
// sort several times faster so than by comparisons.
template <class T>
void sortByKey(std::vector<T>& items, std::vector<T>& room) {
  if (items.empty()) return;
  // The bits that differ between keys, found in one pass.
  std::uint64_t any = 0, all = ~std::uint64_t{0};
  for (const T& t : items) {
    any |= t.key;
    all &= t.key;
  }
  const std::uint64_t differ = any ^ all;
  room.resize(items.size());
  for (int shift = 0; shift < 64; shift += 8) {
    if (((differ >> shift) & 0xff) == 0) continue;
    std::array<std::size_t, 257> start{};
    for (const T& t : items) ++start[((t.key >> shift) & 0xff) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    for (const T& t : items) room[start[(t.key >> shift) & 0xff]++] = t;
    items.swap(room);
  }
}

// How far apart two broadphase boxes are: negative when they overlap.
float boxGap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
  float gap = -BT_LARGE_FLOAT;
  for (int axis = 0; axis < 3; ++axis)
    gap = std::max({gap, b.m_aabbMin[axis] - a.m_aabbMax[axis], a.m_aabbMin[axis] - b.m_aabbMax[axis]});
  return gap;
}

// How far a broadphase box is above a ground plane: negative when it reaches below it.
float planeGap(const btCollisionObject& ground, const btBroadphaseProxy& box) {
  const auto& plane = static_cast<const btStaticPlaneShape&>(*ground.getCollisionShape());
  const btTransform& pose = ground.getWorldTransform();
  const btVector3 normal = pose.getBasis() * plane.getPlaneNormal();
  const btVector3 onPlane = pose * (plane.getPlaneNormal() * plane.getPlaneConstant());
  const btVector3 centre = (box.m_aabbMin + box.m_aabbMax) * 0.5f;
  const btVector3 half = (box.m_aabbMax - box.m_aabbMin) * 0.5f;
  return normal.dot(centre - onPlane) - normal.absolute().dot(half);
}

bool isGround(const btCollisionObject& o) {
  return o.isStaticObject() && o.getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE;
}

// Room for rounding between a box and the shape inside it.
constexpr float kGapRounding = 0.005f;

// A solid pair without contact points whose shapes are further apart than its manifolds
// keep a point at: Bullet would search it for a point only to throw the point away. A box
// is the shape's pose now when its object is awake or placed by the simulation; a sleeping
// body's is from before its last step, so a pair with one is left to Bullet.
bool apart(const btBroadphasePair& pair, const btCollisionObject& o0, const btCollisionObject& o1) {
  auto boxIsNow = [](const btCollisionObject& o) { return o.isStaticOrKinematicObject() || o.isActive(); };
  if (!boxIsNow(o0) || !boxIsNow(o1)) return false;
  float gap;
  if (isGround(o0))
    gap = planeGap(o0, *pair.m_pProxy1);
  else if (isGround(o1))
    gap = planeGap(o1, *pair.m_pProxy0);
  else
    gap = boxGap(*pair.m_pProxy0, *pair.m_pProxy1);
  if (!(gap > kGapRounding)) return false;
  static thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  if (manifolds.size() == 0) return false;
  for (int i = 0; i < manifolds.size(); ++i)
    if (manifolds[i]->getNumContacts() > 0 || gap <= manifolds[i]->getContactBreakingThreshold() + kGapRounding)
      return false;
  return true;
}
}  // namespace

// Trigger pairs of two single shapes only need to know whether they overlap: an overlap
// test answers them, with no contact points. Solid pairs, compound bodies and ground planes
// get Bullet's contacts.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A trigger is always a collider on its own, without contact response: a pair of two
  // responding objects is solid, known without reaching for its colliders.
  if (o0->hasContactResponse() && o1->hasContactResponse()) {
    if (!pair.m_algorithm || !apart(pair, *o0, *o1)) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  const Entry* e0 = entryOf(o0);
  const Entry* e1 = entryOf(o1);
  Part* a = e0 ? e0->single : nullptr;
  Part* b = e1 ? e1->single : nullptr;
  if (a && b && (a->trigger || b->trigger) &&
      a->sim->overlapPair(pair, *a, *b, dispatcher.needsCollision(o0, o1))) {
    // Contacts it had before (as a solid pair, say) end here.
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void Simulation::step(float dt) {
  Clock::time_point clock = Clock::now();
  flush();
  takeChangedTransforms();
  for (Part* p : changedParts_)
    if (p) {
      p->changed = false;
      syncPart(*p);
    }
  changedParts_.clear();
  flush();
  closeOrderGaps();
  // A body that its own sync changes again is not listed for the next step.
  for (Body* b : changedBodies_)
    if (b) {
      syncBody(*b);
      b->changed = false;
    }
  changedBodies_.clear();
  driveWheels(dt);
  lap(times_.sync, clock);

  overlaps_.clear();
  dynamics_->stepSimulation(dt, 0, dt);
  lap(times_.simulate, clock);
  writeBack();
  lap(times_.writeBack, clock);

  // The buffers keep their room from step to step.
  std::vector<Touch>& now = touchesNow_;
  now.clear();
  collectTouches(now);
  exits_.clear();
  enters_.clear();
  stays_.clear();
  // Bullet slows a body as soon as it is about to touch, a step before the contact counts:
  // the velocity of the impact is the one before the point first showed.
  auto velocityOf = [](const Part& p, bool earlier) -> Vec3 {
    if (p.body) return earlier ? p.body->earlierVelocity : p.body->stepVelocity;
    if (p.controller) return p.controller->velocity();
    return {0, 0, 0};
  };
  // A touch of a collider that left ends without an exit; shown again (the same key), it
  // enters again.
  const bool anyLeft = !retired_.empty();
  auto left = [&](const Touch& t) { return anyLeft && (t.a->retired || t.b->retired); };
  std::size_t i = 0, j = 0;
  while (i < now.size() || j < touching_.size()) {
    // Most touches stay, and a trigger's stay asks both objects whether they listen.
    if (i + 8 < now.size() && now[i + 8].trigger) {
      __builtin_prefetch(now[i + 8].a->owner);
      __builtin_prefetch(now[i + 8].b->owner);
    }
    if (j < touching_.size() && left(touching_[j])) {
      ++j;
    } else if (j == touching_.size() || (i < now.size() && now[i].key < touching_[j].key)) {
      const Touch& t = now[i++];
      Event e{t.trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter, t.a->collider, t.b->collider, {}, {}};
      if (e.kind == Event::Kind::CollisionEnter) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(t.manifold);
        const bool aFirst = entryOf(m->getBody0()) == &entryOfPart(*t.a);
        int age = 0;
        for (int k = 0; k < m->getNumContacts(); ++k) {
          const btManifoldPoint& pt = m->getContactPoint(k);
          if (pt.getDistance() > kTouchDistance) continue;
          const btVector3 n = aFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
          e.contacts.push_back({vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), vec(n), pt.getDistance()});
          age = std::max(age, pt.getLifeTime());
        }
        // A point is 1 step old when it first shows.
        const bool earlier = age > 1;
        e.relativeVelocity = velocityOf(*t.b, earlier) - velocityOf(*t.a, earlier);
      }
      enters_.push_back(std::move(e));
    } else if (i == now.size() || touching_[j].key < now[i].key) {
      const Touch& t = touching_[j++];
      if (t.trigger) exits_.push_back({Event::Kind::TriggerExit, t.a->collider, t.b->collider, {}, {}});
    } else {
      const Touch& t = now[i++];
      ++j;
      if (t.trigger && (hearsStays(*t.a) || hearsStays(*t.b)))
        stays_.push_back({Event::Kind::TriggerStay, t.a->collider, t.b->collider, {}, {}});
    }
  }
  // Manifold indices mean nothing once game code runs.
  std::swap(touching_, now);
  retired_.clear();
  lap(times_.contacts, clock);
  deliver(exits_);
  deliver(enters_);
  deliver(stays_);
  lap(times_.deliver, clock);
}

// The pair remembers whether it touched at the last step (seeded from the touches when the
// broadphase makes it), which saves looking it up among the touches at every step.
bool Simulation::overlapPair(btBroadphasePair& pair, Part& a, Part& b, bool active) {
  const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const bool before = pair.m_internalTmpValue != 0;
  bool touching = before;  // neither side moved (a body asleep in a zone): as it was
  if (active) {
    const std::optional<bool> now = shapesTouch(*oa->getCollisionShape(), oa->getWorldTransform(),
                                                *ob->getCollisionShape(), ob->getWorldTransform(), kTouchDistance, before);
    if (!now) return false;
    touching = *now;
  }
  pair.m_internalTmpValue = touching ? 1 : 0;
  const std::uint64_t key = pairKey(a.id, b.id);
  if (touching) overlaps_.push_back(a.id < b.id ? Touch{key, &a, &b, -1, true} : Touch{key, &b, &a, -1, true});
  return true;
}

// A new pair of two single shapes takes, as its memory of the last step, whether they touched
// then: a pair made again (its colliders re-filtered, say) keeps a sleeping body in its zone.
void Simulation::seedPair(btBroadphasePair& pair) const {
  const Entry* e0 = entryOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const Entry* e1 = entryOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  const Part* a = e0 ? e0->single : nullptr;
  const Part* b = e1 ? e1->single : nullptr;
  pair.m_internalTmpValue = 0;
  if (!a || !b || !(a->trigger || b->trigger)) return;
  const std::uint64_t key = pairKey(a->id, b->id);
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const Touch& t, std::uint64_t k) { return t.key < k; });
  pair.m_internalTmpValue = it != touching_.end() && it->key == key && !it->a->retired && !it->b->retired ? 1 : 0;
}

void Simulation::collectTouches(std::vector<Touch>& out) {
  auto add = [&](Part* a, std::uint32_t idA, Part* b, std::uint32_t idB, int manifold, bool trigger) {
    if (idA < idB)
      out.push_back({pairKey(idA, idB), a, b, manifold, trigger});
    else
      out.push_back({pairKey(idB, idA), b, a, manifold, trigger});
  };
  out.insert(out.end(), overlaps_.begin(), overlaps_.end());
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const Entry* e0 = entryOf(m->getBody0());
    const Entry* e1 = entryOf(m->getBody1());
    if (!e0 || !e1) continue;
    if (e0->single && e1->single) {
      for (int k = 0; k < points; ++k)
        if (m->getContactPoint(k).getDistance() <= kTouchDistance) {
          add(e0->single, e0->singleId, e1->single, e1->singleId, i, e0->singleTrigger || e1->singleTrigger);
          break;
        }
      continue;
    }
    // A compound body: each point names the colliders it joins.
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      Part* pa = partAt(m->getBody0(), pt.m_index0);
      Part* pb = partAt(m->getBody1(), pt.m_index1);
      if (pa && pb && pa != pb && allowParts(*pa, *pb)) add(pa, pa->id, pb, pb->id, i, pa->trigger || pb->trigger);
    }
  }
  sortByKey(out, sortRoom_);
  out.erase(std::unique(out.begin(), out.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            out.end());
}

void Simulation::deliver(const std::vector<Event>& events) {
  auto inPlay = [](const Collider* c) { return c && c->part_ && c->gameObject().activeInHierarchy(); };
  auto gone = [](const Collider& c) { return c.destroying() || c.gameObject().destroying(); };
  for (const Event& e : events) {
    // Nothing new for what left the world or is on its way out since the step.
    if (Collider *a = e.a.get(), *b = e.b.get(); !inPlay(a) || !inPlay(b) || gone(*a) || gone(*b)) continue;
    for (int side = 0; side < 2; ++side) {
      // Read afresh: the first side's calls may have destroyed either at once.
      Collider* me = (side == 0 ? e.a : e.b).get();
      Collider* them = (side == 0 ? e.b : e.a).get();
      // The contact being delivered reaches both sides; a side hidden meanwhile hears
      // nothing, but the other side still does, whichever of the two came first.
      if (!them || !inPlay(me)) continue;
      Collider& self = *me;
      Collider& other = *them;
      Collision collision;
      if (e.kind == Event::Kind::CollisionEnter) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        collision.contacts = e.contacts;
        collision.relativeVelocity = e.relativeVelocity;
        if (side == 1) {
          for (auto& cp : collision.contacts) cp.normal = -cp.normal;
          collision.relativeVelocity = -collision.relativeVelocity;
        }
      }
      auto call = [&](Component& c) {
        switch (e.kind) {
          case Event::Kind::TriggerEnter: c.OnTriggerEnter(other); break;
          case Event::Kind::TriggerStay:
            if (c.type().hooks.triggerStay) c.OnTriggerStay(other);
            break;
          case Event::Kind::TriggerExit: c.OnTriggerExit(other); break;
          case Event::Kind::CollisionEnter: c.OnCollisionEnter(collision); break;
        }
      };
      GameObject& object = self.gameObject();
      world_.forEachComponent(object, call);
      // The body a child collider belongs to hears of it too.
      if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &object)
        world_.forEachComponent(rb->gameObject(), call);
    }
  }
}

}  // namespace engine::detail
