// The physics world: membership, shapes, bodies, syncing with the objects, the step and
// its contacts, and the pair rules.
#include "platform/physics/Simulation.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Overlap.h"

namespace engine::detail {

namespace {

// A manifold point this close (or overlapping) counts as touching.
constexpr float kTouchDistance = 0.01f;
// What a size that is not positive becomes.
constexpr float kMinSize = 0.01f;
// The least extent a shape gets from a small scale.
constexpr float kMinExtent = 0.0005f;
constexpr float kBoxMargin = 0.04f;
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
constexpr float kPlaceholderRadius = 0.05f;

bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 1u; }

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

// A number for a console line: 0.5 rather than 0.500000.
std::string text(float x) {
  // to_string writes six decimals, so 0.5 arrives as 0.500000 and is cut back to 0.5. A whole 2
  // becomes "2." after the zeros go and then "2", while 0.0000001 prints as 0.
  std::string s = std::to_string(x);
  // Infinity and NaN have no decimal point and are returned as they are.
  if (s.find('.') == std::string::npos) return s;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}
std::string text(Vec3 v) { return "(" + text(v.x) + ", " + text(v.y) + ", " + text(v.z) + ")"; }


// The one collider of an entry; null for a compound body or one without colliders.
Part* singlePart(const Entry& e) {
  if (e.part) return e.part;
  return e.body->parts.size() == 1 ? e.body->parts[0] : nullptr;
}
const Entry& entryOfPart(const Part& p) { return p.body ? p.body->entry : p.entry; }

bool sameTransform(const btTransform& a, const btTransform& b) {
  constexpr float eps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  for (int r = 0; r < 3; ++r)
    if ((a.getBasis()[r] - b.getBasis()[r]).length2() > eps * eps) return false;
  return true;
}

// The world pose of a collider's shape, before it is placed in a body.
btTransform partPose(const Part& p) {
  const Transform& t = p.collider->transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  if (p.config.kind == ColliderShape::Kind::Ground) return btTransform(btQuaternion::getIdentity(), bt(pos));
  const Vec3 origin = pos + rot * (p.config.center * p.scale);
  // A controller's capsule stays upright.
  if (p.controller) return btTransform(btQuaternion::getIdentity(), bt(origin));
  return btTransform(bt(rot), bt(origin));
}

btTransform objectPose(const Transform& t) { return btTransform(bt(t.rotation()), bt(t.position())); }

bool finitePose(const btTransform& t) {
  return finite(t.getOrigin()) && finite(t.getBasis()[0]) && finite(t.getBasis()[1]) && finite(t.getBasis()[2]);
}


// Children of compound shapes are filtered one pair at a time; a shape's user pointer is its
// part (null for a body's compound or placeholder).
bool childShapesAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<const Part*>(s0->getUserPointer());
  auto* b = static_cast<const Part*>(s1->getUserPointer());
  if (!a || !b || !a->sim) return true;
  return a->sim->allowParts(*a, *b);
}

// Trigger pairs of two single shapes only need to know whether they overlap: an overlap
// test answers them, with no contact points. Solid pairs, compound bodies and ground planes
// get Bullet's contacts.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const Entry* e0 = entryOf(o0);
  const Entry* e1 = entryOf(o1);
  Part* a = e0 ? singlePart(*e0) : nullptr;
  Part* b = e1 ? singlePart(*e1) : nullptr;
  if (a && b && (a->trigger || b->trigger) &&
      a->sim->overlapPair(*a, *o0, *b, *o1, dispatcher.needsCollision(o0, o1))) {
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

struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const Simulation& s) : sim(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Entry* a = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    Entry* b = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && sim.allowEntries(*a, *b);
  }
  const Simulation& sim;
};

}  // namespace

// ---- set-up ----

Simulation::Simulation(World& world) : world_(world) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  pairCache_ = std::make_unique<PairCache>([](const btBroadphaseProxy* p) -> PairCache::PairList& {
    return entryOf(static_cast<const btCollisionObject*>(p->m_clientObject))->pairs;
  });
  broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dynamics_->setGravity(bt(gravity_));
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_->setNearCallback(&nearCallback);
  gCompoundChildShapePairCallback = &childShapesAllowed;
  gCompoundCompoundChildShapePairCallback = &childShapesAllowed;
}

Simulation::~Simulation() {
  for (auto& p : parts_) {
    removeStandalone(*p);
    p->collider->sim_ = nullptr;
    p->collider->part_ = nullptr;
  }
  for (auto& b : bodies_) {
    removeBodyFromWorld(*b);
    b->rb->sim_ = nullptr;
    b->rb->body_ = nullptr;
  }
}

void Simulation::warn(const Component& c, std::string_view what) {
  world_.console().log("Physics: " + c.type().name + " on '" + c.gameObject().name() + "' " + std::string(what));
}

// ---- membership ----

void Simulation::addCollider(Collider& c) {
  if (c.part_) return;
  auto part = std::make_unique<Part>();
  Part& p = *part;
  p.sim = this;
  p.collider = &c;
  p.controller = dynamic_cast<CharacterController*>(&c);
  p.id = c.serial();
  p.index = parts_.size();
  p.entry.part = &p;
  parts_.push_back(std::move(part));
  c.part_ = &p;
  c.sim_ = this;
  // Built when first needed, so fields set right after adding the component count.
  queueAttach(p);
}

// Runs at the first attach, while the part has no shape yet. From then on syncPart compares the
// collider with these copies to find what changed.
void Simulation::readPart(Part& p) {
  Collider& c = *p.collider;
  p.config = c.shape();
  p.scale = c.transform().lossyScale();
  p.trigger = !p.controller && c.isTrigger();
  p.layer = c.gameObject().layer();
  p.mask = c.collisionMask;
  if (p.mask == 0) warn(c, "has a collision mask that selects no layer; it touches nothing");
  p.stamp = c.transform().worldStamp();
  p.parent = c.transform().parent();
  if (p.config.kind == ColliderShape::Kind::Ground) grounds_.push_back(&p);
  buildShape(p);
}

void Simulation::removeCollider(Collider& c) {
  Part* pp = c.part_;
  if (!pp) return;
  Part& p = *pp;
  // Its body is made again at the next flush; until then the part (and its shape) is kept
  // as retired, and so are its touches, which end without an exit.
  detach(p);
  setAttached(p, nullptr);
  if (p.config.kind == ColliderShape::Kind::Ground) std::erase(grounds_, &p);
  p.retired = true;
  c.part_ = nullptr;
  c.sim_ = nullptr;
  // The last part takes the freed slot. Removing index 1 of 4 moves part 3 to slot 1 and leaves
  // the removed one at the back, from where its ownership passes to retired_. Pointers to it in
  // the touches and the attach queue thus stay valid, and flush skips it there.
  const std::size_t i = p.index;
  if (i + 1 != parts_.size()) {
    std::swap(parts_[i], parts_.back());
    parts_[i]->index = i;
  }
  retired_.push_back(std::move(parts_.back()));
  parts_.pop_back();
}

// Keeps riders and riderSlot in step without a search: taking A out of [A, B, C] puts C in slot 0
// and leaves [C, B]. The old body is reached through body_, so a leaving body must let go of its
// riders before that pointer is cleared.
void Simulation::setAttached(Part& p, Rigidbody* rb) {
  if (p.attached == rb) return;
  if (p.attached) {
    auto& riders = p.attached->body_->riders;
    riders[p.riderSlot] = riders.back();
    riders[p.riderSlot]->riderSlot = p.riderSlot;
    riders.pop_back();
  }
  p.attached = rb;
  if (rb) {
    p.riderSlot = rb->body_->riders.size();
    rb->body_->riders.push_back(&p);
  }
}

void Simulation::forgetIgnores(const Collider& c) {
  if (ignoredPairs_.empty()) return;
  // An ignored pair is one key with the lower serial in the high 32 bits and the higher in the low
  // ones, so the serial is looked for in both halves.
  const std::uint64_t id = c.serial();
  std::erase_if(ignoredPairs_, [id](std::uint64_t k) { return (k >> 32) == id || (k & 0xffffffffu) == id; });
}

void Simulation::triggerChanged(Collider& c) {
  if (Part* p = c.part_) syncPart(*p);
}

void Simulation::addBody(Rigidbody& rb) {
  if (rb.body_) return;
  auto body = std::make_unique<Body>();
  Body& b = *body;
  b.rb = &rb;
  b.index = bodies_.size();
  b.serial = nextBodySerial_++;
  b.entry.body = &b;
  b.offset.setIdentity();
  bodies_.push_back(std::move(body));
  rb.body_ = &b;
  rb.sim_ = this;
  b.dirty = true;
  b.dirtySlot = dirtyBodies_.size();
  dirtyBodies_.push_back(&b);
  bodyOrderDirty_ = true;
  // Colliders here and below may now belong to it.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
    if (c->part_) queueAttach(*c->part_);
}

void Simulation::removeBody(Rigidbody& rb) {
  Body* bp = rb.body_;
  if (!bp) return;
  Body& b = *bp;
  for (Part* p : b.parts) {
    p->body = nullptr;
    p->child = -1;
    queueAttach(*p);
  }
  b.parts.clear();
  // Triggers riding it are moving no more.
  while (!b.riders.empty()) {
    Part& p = *b.riders.back();
    setAttached(p, nullptr);
    queueAttach(p);
  }
  removeBodyFromWorld(b);
  // Gaps in the lists, closed by the next flush and step.
  if (b.dirty) dirtyBodies_[b.dirtySlot] = nullptr;
  if (b.ordered) {
    bodyOrder_[b.orderSlot] = nullptr;
    orderGaps_ = true;
  }
  rb.body_ = nullptr;
  rb.sim_ = nullptr;
  const std::size_t i = b.index;
  if (i + 1 != bodies_.size()) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();
}

void Simulation::queueAttach(Part& p) {
  if (p.queued) return;
  p.queued = true;
  attachQueue_.push_back(&p);
}

void Simulation::flush() {
  while (!attachQueue_.empty()) {
    auto queue = std::move(attachQueue_);
    attachQueue_.clear();
    for (Part* p : queue) {
      p->queued = false;
      if (!p->retired) attach(*p);
    }
  }
  auto dirty = std::move(dirtyBodies_);
  dirtyBodies_.clear();
  for (Body* b : dirty)
    if (b && b->dirty) rebuildBody(*b);
  if (bodyOrderDirty_) sortBodies();
}

// Drops the gaps that removed bodies left in the order.
void Simulation::closeOrderGaps() {
  if (!orderGaps_) return;
  orderGaps_ = false;
  std::erase(bodyOrder_, nullptr);
  // removeBody blanks a body's place by orderSlot, so the slots must match the closed-up list.
  for (std::size_t i = 0; i < bodyOrder_.size(); ++i) bodyOrder_[i]->orderSlot = i;
}

void Simulation::sortBodies() {
  bodyOrderDirty_ = false;
  bodyOrder_.clear();
  // bodies_ is shuffled whenever a body leaves, so it cannot give the order itself. Depth counts
  // the parents: a body on a root object has 0 and one on its grandchild 2, so parents come first.
  // Equal depths go by order of joining, which keeps the result repeatable.
  for (auto& b : bodies_) {
    b->depth = 0;
    for (const Transform* t = b->rb->transform().parent(); t; t = t->parent()) ++b->depth;
    bodyOrder_.push_back(b.get());
  }
  std::sort(bodyOrder_.begin(), bodyOrder_.end(), [](const Body* a, const Body* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
  });
  for (std::size_t i = 0; i < bodyOrder_.size(); ++i) {
    bodyOrder_[i]->orderSlot = i;
    bodyOrder_[i]->ordered = true;
  }
  orderGaps_ = false;
}

// The rigid body in the world on the collider's object or the nearest one above it.
Rigidbody* Simulation::nearestBody(const Collider& c) {
  // A component without body_ is not in the simulation and is passed over, so the search goes on
  // upwards.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
      if (rb->body_) return rb;
  return nullptr;
}

// Puts a collider where it belongs: in its body's shape, or on its own.
void Simulation::attach(Part& p) {
  if (!p.shape) readPart(p);
  Rigidbody* rb = p.controller ? nullptr : nearestBody(*p.collider);
  if (rb && p.config.kind == ColliderShape::Kind::Ground) {
    warn(*p.collider, "cannot move with a rigid body; it stays static");
    rb = nullptr;
  }
  // A solid collider under a body becomes part of its shape. A trigger stays a separate object but
  // is still attached, so that it counts as moving.
  Body* want = rb && !p.trigger ? rb->body_ : nullptr;
  const bool moving = p.controller || rb;
  // The moving flag catches a trigger whose body has left: removeBody has already cleared
  // attached, so both pointers match, but the object is still set up as moving and must be added
  // again as static.
  const bool same = want == p.body && rb == p.attached && !p.refilter &&
                    (want || (p.object && p.entry.moving == moving));
  p.refilter = false;
  setAttached(p, rb);
  if (same && (want || p.inWorld || p.leftOut)) return;
  detach(p);
  if (want) {
    p.body = want;
    want->parts.push_back(&p);
    // Sorting by id makes the order of the child shapes independent of the order in which
    // colliders were attached.
    std::sort(want->parts.begin(), want->parts.end(), [](const Part* a, const Part* b) { return a->id < b->id; });
    markDirty(*want);
  } else {
    addStandalone(p);
  }
}

void Simulation::detach(Part& p) {
  if (Body* b = p.body) {
    b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &p), b->parts.end());
    p.body = nullptr;
    p.child = -1;
    markDirty(*b);
  }
  removeStandalone(p);
}

void Simulation::markDirty(Body& b) {
  if (b.dirty) return;
  b.dirty = true;
  b.dirtySlot = dirtyBodies_.size();
  dirtyBodies_.push_back(&b);
}

void Simulation::purgeTouches(const Part& p) {
  // Drops the pairs without queuing an event for them.
  std::erase_if(touching_, [&](const Touch& t) { return t.a == &p || t.b == &p; });
}

// ---- shapes ----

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

// ---- colliders on their own ----

void Simulation::addStandalone(Part& p) {
  if (!p.object) p.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *p.object;
  o.setCollisionShape(p.shape.get());
  o.setUserPointer(&p.entry);
  p.entry.moving = p.controller || p.attached;
  p.entry.dynamic = false;
  int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (p.entry.moving) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.forceActivationState(ACTIVE_TAG);
  }
  o.setCollisionFlags(flags);
  p.leftOut = false;
  placeStandalone(p);
}

void Simulation::removeStandalone(Part& p) {
  if (!p.inWorld) return;
  dynamics_->removeCollisionObject(p.object.get());
  p.inWorld = false;
}

// Moves a collider on its own to its object's pose; a pose that is not a number leaves it
// out until it is one again.
void Simulation::placeStandalone(Part& p) {
  const btTransform pose = partPose(p);
  if (!finitePose(pose)) {
    if (!p.leftOut) warn(*p.collider, "has a position that is not a number; it is left out until it has one");
    p.leftOut = true;
    removeStandalone(p);
    return;
  }
  p.leftOut = false;
  p.object->setWorldTransform(pose);
  p.object->setInterpolationWorldTransform(pose);
  if (p.inWorld) {
    dynamics_->updateSingleAabb(p.object.get());
  } else {
    dynamics_->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.inWorld = true;
  }
}

// ---- bodies ----

void Simulation::removeBodyFromWorld(Body& b) {
  if (!b.inWorld) return;
  // Bullet looks for the body in its list of moving bodies from the front: put it there.
  auto& moving = dynamics_->getNonStaticRigidBodies();
  const int i = b.movingSlot;
  if (i > 0 && i < moving.size() && moving[i] == b.object.get()) {
    moving.swap(0, i);
    entryOf(moving[i])->body->movingSlot = i;
  }
  dynamics_->removeRigidBody(b.object.get());
  b.movingSlot = -1;
  // Bullet fills the gap with its last body.
  if (moving.size() > 0 && moving[0] != nullptr) entryOf(moving[0])->body->movingSlot = 0;
  b.inWorld = false;
}

void Simulation::addBodyToWorld(Body& b) {
  if (b.inWorld || b.leftOut) return;
  dynamics_->addRigidBody(b.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  const auto& moving = dynamics_->getNonStaticRigidBodies();
  b.movingSlot = moving.size() > 0 && moving[moving.size() - 1] == b.object.get() ? moving.size() - 1 : -1;
  b.inWorld = true;
}

void Simulation::rebuildBody(Body& b) {
  b.dirty = false;
  removeBodyFromWorld(b);
  const Transform& t = b.rb->transform();
  const btTransform objPose = objectPose(t);
  const bool poseOk = finitePose(objPose);
  const btTransform toObject = poseOk ? objPose.inverse() : btTransform::getIdentity();
  for (Part* p : b.parts) {
    const btTransform world = partPose(*p);
    p->local = poseOk && finitePose(world) ? toObject * world : btTransform::getIdentity();
  }
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  if (b.parts.empty()) {
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
    b.offset.setIdentity();
    shape = b.placeholder.get();
  } else if (b.parts.size() == 1) {
    // One collider: the body's frame is the collider's, so its centre is the centre of mass.
    b.offset = b.parts[0]->local;
    b.parts[0]->child = -1;
    shape = b.parts[0]->shape.get();
  } else {
    btVector3 centre(0, 0, 0);
    for (Part* p : b.parts) centre += p->local.getOrigin();
    centre /= static_cast<btScalar>(b.parts.size());
    b.offset = btTransform(btQuaternion::getIdentity(), centre);
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    const btTransform fromCentre = b.offset.inverse();
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
      compound->addChildShape(fromCentre * b.parts[i]->local, b.parts[i]->shape.get());
      b.parts[i]->child = static_cast<int>(i);
    }
    shape = compound.get();
  }
  if (!b.object) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
    b.object = std::make_unique<btRigidBody>(info);
    b.object->setUserPointer(&b.entry);
    b.object->setSleepingThresholds(kSleepLinear, kSleepAngular);
  } else {
    b.object->setCollisionShape(shape);
  }
  b.compound = std::move(compound);
  applyBodyParams(b, true);
  b.stamp = t.worldStamp();
  if (!poseOk) {
    if (!b.leftOut) warn(*b.rb, "has a position that is not a number; it is left out until it has one");
    b.leftOut = true;
    return;
  }
  b.leftOut = false;
  const btTransform pose = objPose * b.offset;
  b.object->setWorldTransform(pose);
  b.object->setInterpolationWorldTransform(pose);
  if (!b.kinematic) b.object->activate(true);
  addBodyToWorld(b);
}

// Reads the body's settings from its component. Set `all` to apply them whatever changed.
void Simulation::applyBodyParams(Body& b, bool all) {
  Rigidbody& rb = *b.rb;
  btRigidBody& o = *b.object;

  float mass = rb.mass;
  if (!(mass > 0) || !std::isfinite(mass)) {
    if (!b.reportedMass) warn(rb, "has a mass that is not positive (" + text(mass) + "); using 1");
    b.reportedMass = true;
    mass = 1;
  } else {
    b.reportedMass = false;
  }
  auto dragOf = [&](float d) { return d >= 0 && std::isfinite(d) ? d : 0.0f; };
  const float drag = dragOf(rb.drag), angularDrag = dragOf(rb.angularDrag);
  if (drag != rb.drag || angularDrag != rb.angularDrag) {
    if (!b.reportedDrag) warn(rb, "has a drag that is negative or not a number; using 0");
    b.reportedDrag = true;
  } else {
    b.reportedDrag = false;
  }
  int constraints = static_cast<int>(rb.constraints);
  if (constraints & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) {
    if (!b.reportedConstraints) warn(rb, "has constraints outside the known flags; they are ignored");
    b.reportedConstraints = true;
    constraints &= static_cast<int>(RigidbodyConstraints::FreezeAll);
  } else {
    b.reportedConstraints = false;
  }
  const bool kinematic = rb.isKinematic;
  const bool gravity = rb.useGravity;

  const bool kinematicChanged = all || kinematic != b.kinematic;
  const bool massChanged = kinematicChanged || mass != b.mass;
  if (!kinematicChanged && !massChanged && drag == b.drag && angularDrag == b.angularDrag &&
      constraints == b.constraints && gravity == b.gravity)
    return;

  const bool wasInWorld = b.inWorld;
  if (kinematicChanged) removeBodyFromWorld(b);  // pair rules change with it
  b.mass = mass;
  b.kinematic = kinematic;
  b.gravity = gravity;
  b.constraints = constraints;
  b.drag = drag;
  b.angularDrag = angularDrag;
  b.entry.moving = true;
  b.entry.dynamic = !kinematic;

  if (kinematic) {
    o.setCollisionFlags((o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                        ~btCollisionObject::CF_STATIC_OBJECT);
    o.setMassProps(0, btVector3(0, 0, 0));
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.forceActivationState(DISABLE_DEACTIVATION);
    // It moves by its object alone; made dynamic again it starts at rest.
    rb.velocity = rb.angularVelocity = Vec3(0);
  } else {
    o.setCollisionFlags(o.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    btVector3 inertia(0, 0, 0);
    o.getCollisionShape()->calculateLocalInertia(mass, inertia);
    o.setMassProps(mass, inertia);
    o.updateInertiaTensor();
    if (kinematicChanged) {
      o.forceActivationState(ACTIVE_TAG);
      o.setDeactivationTime(0);
    }
  }
  const bool worldGravity = gravity && !kinematic;
  o.setFlags(worldGravity ? o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  o.setGravity(worldGravity ? bt(gravity_) : btVector3(0, 0, 0));
  // Drag d takes a share of 1 - e^-d of the speed each second.
  o.setDamping(1 - std::exp(-drag), 1 - std::exp(-angularDrag));
  auto freeze = [&](RigidbodyConstraints f) { return (constraints & static_cast<int>(f)) ? 0.0f : 1.0f; };
  const btVector3 linear(freeze(RigidbodyConstraints::FreezePositionX), freeze(RigidbodyConstraints::FreezePositionY),
                         freeze(RigidbodyConstraints::FreezePositionZ));
  const btVector3 angular(freeze(RigidbodyConstraints::FreezeRotationX), freeze(RigidbodyConstraints::FreezeRotationY),
                          freeze(RigidbodyConstraints::FreezeRotationZ));
  o.setLinearFactor(linear);
  o.setAngularFactor(angular);
  if (!kinematic) {
    o.setLinearVelocity(o.getLinearVelocity() * linear);
    o.setAngularVelocity(o.getAngularVelocity() * angular);
    o.activate(true);
  }
  // The component's velocity, frozen axes taken out, is applied at the next sync.
  b.pushVelocity = true;
  if (kinematicChanged && wasInWorld) addBodyToWorld(b);
}

// ---- syncing ----

void Simulation::syncPart(Part& p) {
  if (!p.shape) return;  // not read yet: it will be as it is
  Collider& c = *p.collider;
  const std::uint64_t stamp = c.transform().worldStamp();
  bool moved = stamp != p.stamp;
  const ColliderShape config = c.shape();
  // The scale is part of the pose: unchanged while the stamp is.
  const Vec3 scale = moved ? c.transform().lossyScale() : p.scale;
  if (!(config == p.config) || scale != p.scale) {
    p.config = config;
    p.scale = scale;
    buildShape(p);
    moved = true;  // its centre may have moved: place it again below
  }
  const bool trigger = !p.controller && c.isTrigger();
  const int layer = c.gameObject().layer();
  if (trigger != p.trigger) {
    // A zone that turns solid (or back) starts its contacts afresh.
    p.trigger = trigger;
    purgeTouches(p);
    p.refilter = true;
    queueAttach(p);
  }
  if (layer != p.layer || c.collisionMask != p.mask) {
    if (c.collisionMask == 0 && p.mask != 0) warn(c, "has a collision mask that selects no layer; it touches nothing");
    p.layer = layer;
    p.mask = c.collisionMask;
    p.refilter = true;
    queueAttach(p);
  }
  Transform* parent = c.transform().parent();
  if (parent != p.parent) {
    p.parent = parent;
    queueAttach(p);
  }
  if (!moved) return;
  p.stamp = stamp;
  if (Body* b = p.body) {
    // The body follows its own object; a collider below it may have moved within it.
    if (&c.gameObject() != &b->rb->gameObject() && !b->dirty) {
      const btTransform objPose = objectPose(b->rb->transform());
      const btTransform world = partPose(p);
      if (finitePose(objPose) && finitePose(world) && !sameTransform(objPose.inverse() * world, p.local)) markDirty(*b);
    }
  } else if (p.object && (p.inWorld || p.leftOut)) {
    placeStandalone(p);
  }
}

void Simulation::syncBody(Body& b) {
  Rigidbody& rb = *b.rb;
  applyBodyParams(b, false);
  btRigidBody& o = *b.object;
  const std::uint64_t stamp = rb.transform().worldStamp();
  if (stamp != b.stamp || b.leftOut) {
    b.stamp = stamp;
    const btTransform objPose = objectPose(rb.transform());
    if (!finitePose(objPose)) {
      if (!b.leftOut) warn(rb, "has a position that is not a number; it is left out until it has one");
      b.leftOut = true;
      removeBodyFromWorld(b);
      return;
    }
    if (b.leftOut) {
      rebuildBody(b);  // back in, with its colliders placed afresh
    } else {
      const btTransform pose = objPose * b.offset;
      o.setWorldTransform(pose);
      // A kinematic body keeps its last pose as the start of this step's motion, so it
      // pushes what it meets; a dynamic one is teleported.
      if (!b.kinematic) {
        o.setInterpolationWorldTransform(pose);
        o.activate(true);
      }
    }
  }
  if (!b.kinematic) {
    if (rb.velocity != b.writtenVelocity || b.pushVelocity) {
      if (math::finite(rb.velocity)) {
        o.setLinearVelocity(bt(rb.velocity) * o.getLinearFactor());
        o.activate(true);
      } else {
        warn(rb, "was given a velocity that is not a number; it is ignored");
      }
    }
    if (rb.angularVelocity != b.writtenAngular || b.pushVelocity) {
      if (math::finite(rb.angularVelocity)) {
        o.setAngularVelocity(bt(rb.angularVelocity) * o.getAngularFactor());
        o.activate(true);
      } else {
        warn(rb, "was given an angular velocity that is not a number; it is ignored");
      }
    }
    b.pushVelocity = false;
    b.writtenVelocity = rb.velocity = vec(o.getLinearVelocity());
    b.writtenAngular = rb.angularVelocity = vec(o.getAngularVelocity());
    if (rb.pendingForce_ != Vec3(0)) {
      o.applyCentralForce(bt(rb.pendingForce_));
      o.activate(true);
    }
  }
  rb.pendingForce_ = Vec3(0);
  b.activeBefore = o.isActive();
  b.earlierVelocity = b.stepVelocity;
  b.stepVelocity = vec(o.getLinearVelocity());
}

void Simulation::writeBack() {
  written_.clear();
  for (Body* b : bodyOrder_) {
    if (!b->inWorld || b->kinematic) continue;
    btRigidBody& o = *b->object;
    if (!b->activeBefore && !o.isActive()) continue;
    Rigidbody& rb = *b->rb;
    Transform& t = rb.transform();
    const btTransform pose = o.getWorldTransform() * b->offset.inverse();
    const Vec3 p = vec(pose.getOrigin());
    const Quat q = quat(pose.getRotation());
    if (!math::finite(p) || !finite(q) || !finite(o.getLinearVelocity()) || !finite(o.getAngularVelocity())) {
      warn(rb, "was driven to a pose that is not a number; it is put back where it was, at rest");
      const btTransform back = objectPose(t) * b->offset;
      o.setWorldTransform(back);
      o.setInterpolationWorldTransform(back);
      o.setLinearVelocity(btVector3(0, 0, 0));
      o.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      t.setPositionAndRotation(p, q);
    }
    written_.push_back(b);
    b->writtenVelocity = rb.velocity = vec(o.getLinearVelocity());
    b->writtenAngular = rb.angularVelocity = vec(o.getAngularVelocity());
  }
  // After every write, so a parent's write does not read as a teleport of its children. The
  // others' stamps are as the sync left them; bodies below others come last in the order.
  for (Body* b : written_) b->stamp = b->rb->transform().worldStamp();
  for (auto it = bodyOrder_.rbegin(); it != bodyOrder_.rend() && (*it)->depth > 0; ++it)
    if ((*it)->inWorld && !(*it)->kinematic) (*it)->stamp = (*it)->rb->transform().worldStamp();
}

// ---- the step ----

void Simulation::step(float dt) {
  Clock::time_point clock = Clock::now();
  flush();
  for (std::size_t i = 0; i < parts_.size(); ++i) syncPart(*parts_[i]);
  flush();
  closeOrderGaps();
  for (Body* b : bodyOrder_) syncBody(*b);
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
  auto isTrigger = [](const Touch& t) { return t.a->trigger || t.b->trigger; };
  // A touch of a collider that left ends without an exit; shown again (the same key), it
  // enters again.
  auto left = [](const Touch& t) { return t.a->retired || t.b->retired; };
  std::size_t i = 0, j = 0;
  while (i < now.size() || j < touching_.size()) {
    if (j < touching_.size() && left(touching_[j])) {
      ++j;
    } else if (j == touching_.size() || (i < now.size() && now[i].key < touching_[j].key)) {
      const Touch& t = now[i++];
      Event e{isTrigger(t) ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter, t.a->collider, t.b->collider, {}, {}};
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
      if (isTrigger(t)) exits_.push_back({Event::Kind::TriggerExit, t.a->collider, t.b->collider, {}, {}});
    } else {
      const Touch& t = now[i++];
      ++j;
      if (isTrigger(t)) stays_.push_back({Event::Kind::TriggerStay, t.a->collider, t.b->collider, {}, {}});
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

bool Simulation::overlapPair(Part& a, const btCollisionObject& oa, Part& b, const btCollisionObject& ob, bool active) {
  const std::uint64_t key = pairKey(a.id, b.id);
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const Touch& t, std::uint64_t k) { return t.key < k; });
  const bool before = it != touching_.end() && it->key == key && !it->a->retired && !it->b->retired;
  bool touching = before;  // neither side moved (a body asleep in a zone): as it was
  if (active) {
    const std::optional<bool> now = shapesTouch(*oa.getCollisionShape(), oa.getWorldTransform(), *ob.getCollisionShape(),
                                                ob.getWorldTransform(), kTouchDistance, before);
    if (!now) return false;
    touching = *now;
  }
  if (touching) overlaps_.push_back(a.id < b.id ? Touch{key, &a, &b, -1} : Touch{key, &b, &a, -1});
  return true;
}

void Simulation::collectTouches(std::vector<Touch>& out) {
  auto add = [&](Part* a, Part* b, int manifold) {
    if (a->id > b->id) std::swap(a, b);
    out.push_back({pairKey(a->id, b->id), a, b, manifold});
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
    Part* a = singlePart(*e0);
    Part* b = singlePart(*e1);
    if (a && b) {
      for (int k = 0; k < points; ++k)
        if (m->getContactPoint(k).getDistance() <= kTouchDistance) {
          add(a, b, i);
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
      if (pa && pb && pa != pb && allowParts(*pa, *pb)) add(pa, pb, i);
    }
  }
  std::sort(out.begin(), out.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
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
          case Event::Kind::TriggerStay: c.OnTriggerStay(other); break;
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

// ---- rules ----

bool Simulation::allowParts(const Part& a, const Part& b) const {
  if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
  if (a.attached && a.attached == b.attached) return false;
  if (ignoredLayers_[static_cast<std::size_t>(a.layer & 31)] & layerBit(b.layer)) return false;
  if (!(static_cast<std::uint32_t>(a.mask) & layerBit(b.layer)) || !(static_cast<std::uint32_t>(b.mask) & layerBit(a.layer)))
    return false;
  return ignoredPairs_.empty() || !ignoredPairs_.count(pairKey(a.id, b.id));
}

bool Simulation::allowEntries(const Entry& a, const Entry& b) const {
  if (&a == &b) return false;
  if ((a.body && a.body->parts.empty()) || (b.body && b.body->parts.empty())) return false;
  const bool trigger = (a.part && a.part->trigger) || (b.part && b.part->trigger);
  if (trigger ? !(a.moving || b.moving) : !(a.dynamic || b.dynamic)) return false;
  // A trigger riding a body does not meet that body.
  if (a.body && b.part && b.part->attached == a.body->rb) return false;
  if (b.body && a.part && a.part->attached == b.body->rb) return false;
  const Part* pa = singlePart(a);
  const Part* pb = singlePart(b);
  // Compound bodies are filtered child by child.
  return !pa || !pb || allowParts(*pa, *pb);
}

Part* Simulation::partAt(const btCollisionObject* object, int child) const {
  Entry* e = entryOf(object);
  if (!e) return nullptr;
  if (e->part) return e->part;
  const auto& parts = e->body->parts;
  if (parts.size() == 1) return parts[0];
  return child >= 0 && static_cast<std::size_t>(child) < parts.size() ? parts[static_cast<std::size_t>(child)] : nullptr;
}

// Early outs for Bullet's broadphase, before any narrow-phase work; compound bodies are
// judged child by child afterwards.
bool Simulation::mayMatch(const btCollisionObject* o, int mask, QueryTriggers triggers) const {
  const Entry* e = entryOf(o);
  if (!e || (e->body && e->body->parts.empty())) return false;
  const Part* p = singlePart(*e);
  return !p || (p->config.kind != ColliderShape::Kind::Ground && queryAccepts(*p, mask, triggers));
}

bool Simulation::mayBlock(const Part& self, const btCollisionObject* o) const {
  if (o == self.object.get()) return false;
  const Entry* e = entryOf(o);
  if (!e || (e->body && e->body->parts.empty())) return false;
  const Part* p = singlePart(*e);
  return !p || (p->config.kind != ColliderShape::Kind::Ground && blocks(self, *p));
}

bool Simulation::queryAccepts(const Part& p, int mask, QueryTriggers triggers) const {
  if (!(static_cast<std::uint32_t>(mask) & layerBit(p.collider->gameObject().layer()))) return false;
  return !(p.trigger && triggers == QueryTriggers::Ignore);
}

void Simulation::ignore(Collider& a, Collider& b, bool on) {
  if (&a == &b) return;
  const std::uint64_t key = pairKey(a.serial(), b.serial());
  if (on ? !ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) == 0) return;
  for (Collider* c : {&a, &b})
    if (Part* p = c->part_) {
      if (on) std::erase_if(touching_, [key](const Touch& t) { return t.key == key; });
      p->refilter = true;
      queueAttach(*p);
      if (p->body) markDirty(*p->body);
    }
}

bool Simulation::ignoring(const Collider& a, const Collider& b) const {
  return ignoredPairs_.count(pairKey(a.serial(), b.serial())) > 0;
}

void Simulation::ignoreLayers(int a, int b, bool on) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    world_.console().log("Physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
                         " are not both in 0..31; ignoreLayerCollision skipped");
    return;
  }
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  const std::uint32_t before = ignoredLayers_[ua];
  if (on) {
    ignoredLayers_[ua] |= 1u << b;
    ignoredLayers_[ub] |= 1u << a;
  } else {
    ignoredLayers_[ua] &= ~(1u << b);
    ignoredLayers_[ub] &= ~(1u << a);
  }
  if (before == ignoredLayers_[ua]) return;
  if (on)
    std::erase_if(touching_, [&](const Touch& t) {
      return (t.a->layer == a && t.b->layer == b) || (t.a->layer == b && t.b->layer == a);
    });
  for (auto& p : parts_)
    if (p->layer == a || p->layer == b) {
      p->refilter = true;
      queueAttach(*p);
      if (p->body) markDirty(*p->body);
    }
}

bool Simulation::ignoringLayers(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignoredLayers_[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

void Simulation::setGravity(Vec3 g) {
  if (!math::finite(g)) {
    world_.console().log("Physics: gravity " + text(g) + " is not a number; it stays " + text(gravity_));
    return;
  }
  gravity_ = g;
  dynamics_->setGravity(bt(g));
  // Bullet's world hands new gravity to awake bodies, so sleeping ones get it here and are woken
  // to respond to it.
  for (auto& b : bodies_)
    if (b->object && b->gravity && !b->kinematic) {
      b->object->setGravity(bt(g));
      b->object->activate(true);
    }
}

// ---- bodies seen from their components ----

void Simulation::wake(Rigidbody& rb) {
  flush();
  if (Body* b = rb.body_; b && b->object && !b->kinematic) b->object->activate(true);
}

bool Simulation::sleeping(const Rigidbody& rb) const {
  const Body* b = rb.body_;
  return b && b->inWorld && !b->kinematic && !b->object->isActive();
}

Vec3 Simulation::centerOfMass(const Rigidbody& rb) {
  flush();
  const Body* b = rb.body_;
  if (!b || !b->inWorld) return rb.transform().position();
  return vec(b->object->getWorldTransform().getOrigin());
}

Bounds Simulation::bounds(const Collider& c) {
  flush();
  const Part* p = c.part_;
  Bounds out;
  out.center = c.transform().position();
  if (!p) return out;
  btVector3 lo, hi;
  if (p->body && p->body->inWorld) {
    btTransform world = p->body->object->getWorldTransform();
    if (p->child >= 0) world = world * p->body->compound->getChildTransform(p->child);
    p->shape->getAabb(world, lo, hi);
  } else if (p->inWorld) {
    p->shape->getAabb(p->object->getWorldTransform(), lo, hi);
  } else {
    return out;
  }
  out.center = vec((lo + hi) * 0.5f);
  out.extents = vec((hi - lo) * 0.5f);
  return out;
}

}  // namespace engine::detail
