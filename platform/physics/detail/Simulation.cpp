// The physics world's membership: colliders and bodies joining and leaving, and where each
// collider belongs (in its body's shape or on its own).
#include "platform/physics/detail/Simulation.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine::detail {

// A number for a console line: 0.5 rather than 0.500000.
std::string text(float x) {
  std::string s = std::to_string(x);
  if (s.find('.') == std::string::npos) return s;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}
std::string text(Vec3 v) { return "(" + text(v.x) + ", " + text(v.y) + ", " + text(v.z) + ")"; }

// ---- set-up ----

Simulation::Simulation(World& world) : world_(world) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  pairCache_ = std::make_unique<PairCache>(
      [](const btBroadphaseProxy* p) -> PairCache::PairList& {
        return entryOf(static_cast<const btCollisionObject*>(p->m_clientObject))->pairs;
      },
      [this](btBroadphasePair& pair) { seedPair(pair); });
  broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<BodyWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  dynamics_->setGravity(bt(gravity_));
  filter_ = makePairFilter(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_->setNearCallback(&nearCallback);
  gCompoundChildShapePairCallback = &childShapesAllowed;
  gCompoundCompoundChildShapePairCallback = &childShapesAllowed;
}

Simulation::~Simulation() {
  for (auto& p : parts_) {
    removeStandalone(*p);
    p->owner->transform().unwatch();
    p->collider->sim_ = nullptr;
    p->collider->part_ = nullptr;
  }
  for (auto& w : wheels_) {
    w->owner->sim_ = nullptr;
    w->owner->wheels_ = nullptr;
  }
  for (auto& b : bodies_) {
    removeBodyFromWorld(*b);
    b->owner->transform().unwatch();
    b->rb->sim_ = nullptr;
    b->rb->body_ = nullptr;
  }
}

void Simulation::warn(const Component& c, std::string_view what) {
  world_.console().log("Physics: " + c.type().name + " on '" + c.gameObject().name() + "' " + std::string(what));
}

void Simulation::warnOnce(const Component& c, std::string_view what) {
  world_.console().logOnce(what, c.handle(),
                           "Physics: " + c.type().name + " on '" + c.gameObject().name() + "' " + std::string(what));
}

void Simulation::endWarnings(const Component& c) { world_.console().endRepeatsOf(c.handle()); }

// ---- membership ----

void Simulation::addCollider(Collider& c) {
  if (c.part_) return;
  auto part = partSlab_.make();
  Part& p = *part;
  p.sim = this;
  p.collider = &c;
  p.owner = &c.gameObject();
  p.controller = dynamic_cast<CharacterController*>(&c);
  p.id = c.serial();
  p.index = parts_.size();
  p.entry.part = &p;
  p.entry.single = &p;
  p.entry.singleId = p.id;
  parts_.push_back(std::move(part));
  c.part_ = &p;
  c.sim_ = this;
  p.owner->transform().watch();
  // Built when first needed, so fields set right after adding the component count.
  queueAttach(p);
}

void Simulation::readPart(Part& p) {
  Collider& c = *p.collider;
  p.config = c.shape();
  p.scale = c.transform().lossyScale();
  setTrigger(p, !p.controller && c.isTrigger());
  p.layer = c.gameObject().layer();
  p.mask = c.collisionMask();
  if (p.mask == 0) warn(c, "has a collision mask that selects no layer; it touches nothing");
  p.stamp = c.transform().worldStamp();
  p.parent = c.transform().parent();
  if (p.config.kind == ColliderShape::Kind::Ground) grounds_.push_back(&p);
  buildShape(p);
}

void Simulation::removeCollider(Collider& c) {
  Part* pp = c.part_;
  if (!pp) return;
  endWarnings(c);
  Part& p = *pp;
  // Its body is made again at the next flush; until then the part (and its shape) is kept
  // as retired, and so are its touches, which end without an exit.
  detach(p);
  setAttached(p, nullptr);
  if (p.config.kind == ColliderShape::Kind::Ground) std::erase(grounds_, &p);
  p.owner->transform().unwatch();
  if (p.changed) changedParts_[p.changedSlot] = nullptr;
  p.changed = false;
  p.retired = true;
  c.part_ = nullptr;
  c.sim_ = nullptr;
  const std::size_t i = p.index;
  if (i + 1 != parts_.size()) {
    std::swap(parts_[i], parts_.back());
    parts_[i]->index = i;
  }
  retired_.push_back(std::move(parts_.back()));
  parts_.pop_back();
}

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
  const std::uint64_t id = c.serial();
  std::erase_if(ignoredPairs_, [id](std::uint64_t k) { return (k >> 32) == id || (k & 0xffffffffu) == id; });
}

void Simulation::triggerChanged(Collider& c) {
  if (Part* p = c.part_) syncPart(*p);
}

void Simulation::colliderChanged(Collider& c) {
  if (Part* p = c.part_) listChanged(*p);
}

void Simulation::bodyChanged(Rigidbody& rb) {
  if (Body* b = rb.body_) listChanged(*b);
}

void Simulation::listChanged(Part& p) {
  if (p.changed) return;
  p.changed = true;
  p.changedSlot = changedParts_.size();
  changedParts_.push_back(&p);
}

void Simulation::listChanged(Body& b) {
  if (b.changed) return;
  b.changed = true;
  b.changedSlot = changedBodies_.size();
  changedBodies_.push_back(&b);
}

// What the objects that moved (or changed layer or parent) hold is synced with the rest.
void Simulation::takeChangedTransforms() {
  world_.takeChanged(changedTransforms_);
  const TypeInfo& collider = typeOf<Collider>();
  const TypeInfo& body = typeOf<Rigidbody>();
  for (Transform* t : changedTransforms_)
    for (const auto& c : t->gameObject().components()) {
      if (c->type().is<Collider>(collider, c.get())) {
        if (Part* p = static_cast<Collider&>(*c).part_) listChanged(*p);
      } else if (c->type().is<Rigidbody>(body, c.get())) {
        if (Body* b = static_cast<Rigidbody&>(*c).body_) listChanged(*b);
      }
    }
}

void Simulation::addBody(Rigidbody& rb) {
  if (rb.body_) return;
  auto body = bodySlab_.make();
  Body& b = *body;
  b.rb = &rb;
  b.owner = &rb.gameObject();
  b.index = bodies_.size();
  b.serial = nextBodySerial_++;
  b.entry.body = &b;
  b.offset.setIdentity();
  bodies_.push_back(std::move(body));
  rb.body_ = &b;
  rb.sim_ = this;
  b.owner->transform().watch();
  b.dirty = true;
  listDirty(b);
  bodyOrderDirty_ = true;
  // Colliders here and below may now belong to it.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
    if (c->part_) queueAttach(*c->part_);
}

void Simulation::removeBody(Rigidbody& rb) {
  Body* bp = rb.body_;
  if (!bp) return;
  endWarnings(rb);
  Body& b = *bp;
  for (Part* p : b.parts) {
    p->body = nullptr;
    p->child = -1;
    queueAttach(*p);
  }
  b.parts.clear();
  refreshSingle(b);
  // Triggers riding it are moving no more.
  while (!b.riders.empty()) {
    Part& p = *b.riders.back();
    setAttached(p, nullptr);
    queueAttach(p);
  }
  removeBodyFromWorld(b);
  // The component keeps the velocities, for when it joins again.
  if (b.object && !b.kinematic) {
    if (!rb.velocitySet_) rb.velocity_ = vec(b.object->getLinearVelocity());
    if (!rb.angularVelocitySet_) rb.angularVelocity_ = vec(b.object->getAngularVelocity());
  }
  b.owner->transform().unwatch();
  // Gaps in the lists, closed by the next flush and step.
  if (b.listed) dirtyBodies_[b.dirtySlot] = nullptr;
  if (b.changed) changedBodies_[b.changedSlot] = nullptr;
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
    if (b) {
      b->listed = false;
      if (b->dirty) rebuildBody(*b);
    }
  if (bodyOrderDirty_) sortBodies();
}

// Drops the gaps that removed bodies left in the order.
void Simulation::closeOrderGaps() {
  if (!orderGaps_) return;
  orderGaps_ = false;
  std::erase(bodyOrder_, nullptr);
  for (std::size_t i = 0; i < bodyOrder_.size(); ++i) bodyOrder_[i]->orderSlot = i;
}

void Simulation::sortBodies() {
  bodyOrderDirty_ = false;
  bodyOrder_.clear();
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
  Body* want = rb && !p.trigger ? rb->body_ : nullptr;
  const bool moving = p.controller || rb;
  const bool same = want == p.body && rb == p.attached && !p.refilter &&
                    (want || (p.object && p.entry.moving == moving));
  p.refilter = false;
  setAttached(p, rb);
  if (same && (want || p.inWorld || p.leftOut)) return;
  detach(p);
  if (want) {
    p.body = want;
    want->parts.push_back(&p);
    std::sort(want->parts.begin(), want->parts.end(), [](const Part* a, const Part* b) { return a->id < b->id; });
    refreshSingle(*want);
    markDirty(*want);
  } else {
    addStandalone(p);
  }
}

void Simulation::detach(Part& p) {
  if (Body* b = p.body) {
    b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &p), b->parts.end());
    refreshSingle(*b);
    p.body = nullptr;
    p.child = -1;
    markDirty(*b);
  }
  removeStandalone(p);
}

void Simulation::markDirty(Body& b) {
  if (b.dirty) return;
  b.dirty = true;
  listDirty(b);
}

// A body rebuilt before the flush stays listed, clean, until the flush passes it.
void Simulation::listDirty(Body& b) {
  if (b.listed) return;
  b.listed = true;
  b.dirtySlot = dirtyBodies_.size();
  dirtyBodies_.push_back(&b);
}

void Simulation::purgeTouches(const Part& p) {
  std::erase_if(touching_, [&](const Touch& t) { return t.a == &p || t.b == &p; });
}

void Simulation::setGravity(Vec3 g) {
  if (!math::finite(g)) {
    world_.console().log("Physics: gravity " + text(g) + " is not a number; it stays " + text(gravity_));
    return;
  }
  gravity_ = g;
  dynamics_->setGravity(bt(g));
  for (auto& b : bodies_)
    if (b->object && b->gravity && !b->kinematic) {
      b->object->setGravity(bt(g));
      b->object->activate(true);
    }
}

}  // namespace engine::detail
