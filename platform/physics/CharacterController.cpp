#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/Simulation.h"

namespace engine {

CharacterController::~CharacterController() = default;

void CharacterController::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

void CharacterController::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CharacterController::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = 1;
  return s;
}

void CharacterController::Fields(FieldVisitor& v) {
  v.field("center", center_);
  v.field("radius", radius_);
  v.field("height", height_);
  v.field("stepOffset", stepOffset);
  v.field("slopeLimit", slopeLimit);
  v.field("skinWidth", skinWidth);
  int mask = collisionMask();
  v.field("collisionMask", mask);
  setCollisionMask(mask);
}

CollisionFlags CharacterController::move(Vec3 motion) {
  auto* physics = world().findSystem<Physics>();
  if (!physics || !isActiveAndEnabled()) {
    flags_ = CollisionFlags::None;
    velocity_ = Vec3(0);
    return flags_;
  }
  const Vec3 before = transform().position();
  // The buffer keeps its room from move to move; a move made from a hit listener gets its own.
  std::vector<ControllerHit> hits = std::move(hitBuffer_);
  hits.clear();
  flags_ = physics->simulation().move(*this, motion, hits);
  const float dt = world().time().deltaTime();
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3(0);
  if (!hits.empty()) deliver(hits);
  hitBuffer_ = std::move(hits);
  return flags_;
}

bool CharacterController::simpleMove(Vec3 speed) {
  auto* physics = world().findSystem<Physics>();
  const float dt = world().time().deltaTime();
  if (!physics || !isActiveAndEnabled() || !(dt > 0)) return isGrounded();
  const Vec3 gravity = physics->gravity();
  // Builds up over airborne frames: with gravity.y at -9.81 and dt at 0.02, one frame gives -0.196
  // and five give -0.981. After a grounded move it starts from 0 again, so walking off a ledge
  // begins a fresh fall.
  fallSpeed_ += gravity.y * dt;
  move(Vec3{speed.x, fallSpeed_, speed.z} * dt);
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

int CharacterController::addHitListener(Component& owner, HitListener listener) {
  const int id = nextListener_++;
  listeners_.push_back({id, Ref<Component>(owner), std::move(listener)});
  return id;
}

void CharacterController::removeHitListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void CharacterController::deliver(const std::vector<ControllerHit>& hits) {
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
  // A listener may add or remove listeners: go by id over a snapshot.
  std::vector<int> ids;
  for (const auto& l : listeners_) ids.push_back(l.id);
  // Goes empty if a listener destroys this controller; listeners_ must not be read after that.
  Ref<Component> self(this);
  for (const ControllerHit& hit : hits)
    for (int id : ids) {
      if (!self) return;
      auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
      if (it == listeners_.end() || !it->owner) continue;
      HitListener call = it->call;  // the list may change inside the call
      call(hit);
    }
}

}  // namespace engine
