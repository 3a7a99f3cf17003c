// Colliders on their own and rigid bodies in the Bullet world, synced with their objects
// before each step and written back after it.
#include "platform/physics/detail/Simulation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"

namespace engine::detail {

namespace {

constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
constexpr float kPlaceholderRadius = 0.05f;
// The broadphase box of a trigger that moves on its own is let out by a margin and by a few
// of its last moves ahead, so a steady mover tells the broadphase (which then looks for its
// new pairs) once in a few steps rather than at every step. A trigger's pairs cost an
// overlap test at most; a solid one's box stays tight, as each pair it has with a body costs
// Bullet a closest-point search at every step.
constexpr float kBoundsMargin = 0.1f;
constexpr float kBoundsLead = 4;
// Ahead by no more than this: a box grown long would meet many others for nothing.
constexpr float kMostLead = 0.5f;
// A move longer than this is a teleport (or a push out of a crowd): nothing to say where it
// goes next.
constexpr float kLongestLedMove = 1;

bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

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

}  // namespace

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
  const btVector3 from = p.object->getWorldTransform().getOrigin();
  p.object->setWorldTransform(pose);
  p.object->setInterpolationWorldTransform(pose);
  if (p.inWorld) {
    fitBounds(p, from);
  } else {
    const int group = p.controller ? btBroadphaseProxy::CharacterFilter : btBroadphaseProxy::DefaultFilter;
    dynamics_->addCollisionObject(p.object.get(), group, btBroadphaseProxy::AllFilter);
    p.inWorld = true;
  }
}

void Simulation::fitBounds(Part& p, const btVector3& from) {
  btCollisionObject& o = *p.object;
  if (!p.trigger) {
    dynamics_->updateSingleAabb(&o);
    return;
  }
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  // As Bullet pads every box, for contacts about to begin.
  const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= pad;
  hi += pad;
  btBroadphaseProxy& proxy = *o.getBroadphaseHandle();
  if (proxy.m_aabbMin.x() <= lo.x() && proxy.m_aabbMin.y() <= lo.y() && proxy.m_aabbMin.z() <= lo.z() &&
      proxy.m_aabbMax.x() >= hi.x() && proxy.m_aabbMax.y() >= hi.y() && proxy.m_aabbMax.z() >= hi.z()) {
    // Still inside the box it has. Told so all the same: the broadphase keeps what was
    // placed lately among its movers, where an unchanged box costs nothing, rather than
    // moving it among the still ones and back.
    lo = proxy.m_aabbMin;
    hi = proxy.m_aabbMax;
  } else if (!finite(lo) || !finite(hi) || (hi - lo).length2() >= btScalar(1e12)) {
    dynamics_->updateSingleAabb(&o);  // Bullet's own handling of a box out of bounds
    return;
  } else {
    btVector3 lead = o.getWorldTransform().getOrigin() - from;
    if (!finite(lead) || lead.length2() > kLongestLedMove * kLongestLedMove) lead.setZero();
    lead *= kBoundsLead;
    if (lead.length2() > kMostLead * kMostLead) lead *= kMostLead / lead.length();
    const btVector3 margin(kBoundsMargin, kBoundsMargin, kBoundsMargin);
    lo -= margin;
    hi += margin;
    lo.setMin(lo + lead);
    hi.setMax(hi + lead);
  }
  broadphase_->setAabb(&proxy, lo, hi, dispatcher_.get());
}

// ---- bodies ----

void Simulation::removeBodyFromWorld(Body& b) {
  b.parked = false;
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
  b.parked = b.kinematic && b.parts.empty();
  if (b.parked) return;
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
    // It starts as its component moves.
    b.rb->velocitySet_ = b.rb->angularVelocitySet_ = true;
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

  float mass = rb.mass_;
  if (!(mass > 0) || !std::isfinite(mass)) {
    if (!b.reportedMass) warn(rb, "has a mass that is not positive (" + text(mass) + "); using 1");
    b.reportedMass = true;
    mass = 1;
  } else {
    b.reportedMass = false;
  }
  auto dragOf = [&](float d) { return d >= 0 && std::isfinite(d) ? d : 0.0f; };
  const float drag = dragOf(rb.drag_), angularDrag = dragOf(rb.angularDrag_);
  if (drag != rb.drag_ || angularDrag != rb.angularDrag_) {
    if (!b.reportedDrag) warn(rb, "has a drag that is negative or not a number; using 0");
    b.reportedDrag = true;
  } else {
    b.reportedDrag = false;
  }
  int constraints = static_cast<int>(rb.constraints_);
  if (constraints & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) {
    if (!b.reportedConstraints) warn(rb, "has constraints outside the known flags; they are ignored");
    b.reportedConstraints = true;
    constraints &= static_cast<int>(RigidbodyConstraints::FreezeAll);
  } else {
    b.reportedConstraints = false;
  }
  const bool kinematic = rb.isKinematic_;
  const bool gravity = rb.useGravity_;

  const bool kinematicChanged = all || kinematic != b.kinematic;
  const bool massChanged = kinematicChanged || mass != b.mass;
  if (!kinematicChanged && !massChanged && drag == b.drag && angularDrag == b.angularDrag &&
      constraints == b.constraints && gravity == b.gravity)
    return;

  const bool wasInWorld = b.inWorld || b.parked;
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
    rb.velocity_ = rb.angularVelocity_ = Vec3(0);
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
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
  listChanged(b);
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
  const int layer = p.owner->layer();
  if (trigger != p.trigger) {
    // A zone that turns solid (or back) starts its contacts afresh.
    setTrigger(p, trigger);
    purgeTouches(p);
    p.refilter = true;
    queueAttach(p);
  }
  if (layer != p.layer || c.collisionMask() != p.mask) {
    if (c.collisionMask() == 0 && p.mask != 0) warn(c, "has a collision mask that selects no layer; it touches nothing");
    p.layer = layer;
    p.mask = c.collisionMask();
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
    if (p.owner != b->owner && !b->dirty) {
      const btTransform objPose = objectPose(b->owner->transform());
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
  const std::uint64_t stamp = b.owner->transform().worldStamp();
  if (stamp != b.stamp || b.leftOut) {
    b.stamp = stamp;
    const btTransform objPose = objectPose(b.owner->transform());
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
      // pushes what it meets; a dynamic one is teleported, and awake the world refreshes
      // its bounds. A kinematic body's bounds change only here.
      if (!b.kinematic) {
        o.setInterpolationWorldTransform(pose);
        o.activate(true);
      } else if (b.inWorld) {
        dynamics_->updateSingleAabb(&o);
      }
    }
  }
  if (!b.kinematic) {
    // Frozen axes take nothing.
    if (rb.velocitySet_) {
      rb.velocitySet_ = false;
      if (math::finite(rb.velocity_)) {
        o.setLinearVelocity(bt(rb.velocity_) * o.getLinearFactor());
        o.activate(true);
      } else {
        warnOnce(rb, "was given a velocity that is not a number; it is ignored");
      }
    }
    if (rb.angularVelocitySet_) {
      rb.angularVelocitySet_ = false;
      if (math::finite(rb.angularVelocity_)) {
        o.setAngularVelocity(bt(rb.angularVelocity_) * o.getAngularFactor());
        o.activate(true);
      } else {
        warnOnce(rb, "was given an angular velocity that is not a number; it is ignored");
      }
    }
    if (rb.pendingForce_ != Vec3(0)) {
      o.applyCentralForce(bt(rb.pendingForce_));
      o.activate(true);
    }
  }
  rb.pendingForce_ = Vec3(0);
  b.activeBefore = o.isActive();
  b.startVelocity = vec(o.getLinearVelocity());
}

// Also keeps, for every body, what the next step starts from: a body that nothing changes is
// not synced again.
void Simulation::writeBack() {
  written_.clear();
  for (std::size_t i = 0; i < bodyOrder_.size(); ++i) {
    prefetchAhead(bodyOrder_, i);
    Body* b = bodyOrder_[i];
    if (!b->inWorld) continue;
    btRigidBody& o = *b->object;
    const bool wasActive = b->activeBefore;
    b->activeBefore = o.isActive();
    // The velocities this step's contacts are judged by.
    b->earlierVelocity = b->stepVelocity;
    b->stepVelocity = b->startVelocity;
    if (!wasActive && !b->activeBefore) continue;  // asleep: nothing moved
    if (b->kinematic) {
      b->startVelocity = vec(o.getLinearVelocity());
      continue;
    }
    Transform& t = b->owner->transform();
    const btTransform pose = o.getWorldTransform() * b->offset.inverse();
    const Vec3 p = vec(pose.getOrigin());
    const Quat q = quat(pose.getRotation());
    if (!math::finite(p) || !finite(q) || !finite(o.getLinearVelocity()) || !finite(o.getAngularVelocity())) {
      warnOnce(*b->rb, "was driven to a pose that is not a number; it is put back where it was, at rest");
      const btTransform back = objectPose(t) * b->offset;
      o.setWorldTransform(back);
      o.setInterpolationWorldTransform(back);
      o.setLinearVelocity(btVector3(0, 0, 0));
      o.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      t.setPositionAndRotationQuietly(p, q);
    }
    // At the top of its tree no other write moves it: its stamp is taken now, while it is
    // at hand.
    if (t.parent())
      written_.push_back(b);
    else
      b->stamp = t.worldStamp();
    b->startVelocity = vec(o.getLinearVelocity());
    // Colliders riding it on their own (triggers, say) follow it at the next sync.
    if (b->riders.size() > b->parts.size())
      for (Part* r : b->riders)
        if (!r->body) listChanged(*r);
  }
  // Below others, after every write, so a parent's write does not read as a teleport of its
  // children. The others' stamps are as the sync left them; bodies below others come last
  // in the order. A kinematic one follows its parent at the next sync.
  for (Body* b : written_) b->stamp = b->owner->transform().worldStamp();
  for (auto it = bodyOrder_.rbegin(); it != bodyOrder_.rend() && (*it)->depth > 0; ++it) {
    Body& b = **it;
    if (!b.inWorld) continue;
    if (b.kinematic)
      listChanged(b);
    else
      b.stamp = b.owner->transform().worldStamp();
  }
}

// ---- bodies seen from their components ----

void Simulation::wake(Rigidbody& rb) {
  flush();
  if (Body* b = rb.body_; b && b->object && !b->kinematic) b->object->activate(true);
}

Vec3 Simulation::velocity(const Rigidbody& rb) const {
  const Body* b = rb.body_;
  return b && b->object && !b->kinematic ? vec(b->object->getLinearVelocity()) : rb.velocity_;
}

Vec3 Simulation::angularVelocity(const Rigidbody& rb) const {
  const Body* b = rb.body_;
  return b && b->object && !b->kinematic ? vec(b->object->getAngularVelocity()) : rb.angularVelocity_;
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
