#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {
std::uint64_t nextStamp() {
  static std::uint64_t counter = 0;
  return ++counter;
}
std::uint64_t hierarchyChanges = 0;
}  // namespace

std::uint64_t Transform::hierarchyStamp() { return hierarchyChanges; }

Transform::~Transform() {
  if (changedSlot_ >= 0) owner_->world().dropChanged(*this);
}

void Transform::touch() {
  stamp_ = nextStamp();
  noteChange();
}

void Transform::noteChange() {
  if (watchedBelow_ > 0 && changedSlot_ < 0) owner_->world().listChanged(*this);
}

void Transform::watch() {
  ++watchers_;
  for (Transform* t = this; t; t = t->parent_) ++t->watchedBelow_;
}

void Transform::unwatch() {
  if (watchers_ == 0) return;
  --watchers_;
  for (Transform* t = this; t; t = t->parent_) --t->watchedBelow_;
}

std::uint64_t Transform::stampAbove() const {
  std::uint64_t s = stamp_;
  for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
  return s;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(Quat q) {
  // Normalised so that rounding does not build up over repeated turns.
  localRotation_ = glm::normalize(q);
  touch();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() * localRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // Multiplied per axis without regard to rotation, so it is only approximate for a turned child
  // under an unevenly scaled parent.
  return parent_->lossyScale() * localScale_;
}

Vec3 Transform::transformPoint(Vec3 p) const {
  // Scale, then rotate, then move; inverseTransformPoint undoes these in reverse.
  Vec3 local = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->transformPoint(local) : local;
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  // The parents are undone first, from the root down. With position 1, scale 2 and no rotation,
  // transformPoint takes 3 to 7, and this takes 7 back to (7 - 1) / 2 = 3. An axis scaled to 0
  // cannot be undone and gives 0.
  Vec3 inParent = parent_ ? parent_->inverseTransformPoint(p) : p;
  Vec3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::placeLocally(Vec3 p, Quat q) {
  if (parent_) {
    localPosition_ = parent_->inverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  placeLocally(p, q);
  touch();
}

void Transform::setPositionAndRotationQuietly(Vec3 p, Quat q) {
  placeLocally(p, q);
  stamp_ = nextStamp();
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
  if (glm::dot(d, d) < 1e-12f) return;
  setRotation(math::lookRotation(d, worldUp));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  Quat q = math::euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  Quat q = math::angleAxis(degrees, axis);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  if (glm::dot(axis, axis) < 1e-12f) return;
  Quat q = math::angleAxis(degrees, axis);
  // The offset from the point and the transform's own rotation turn by the same q, so it keeps the
  // same side towards the point.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
  // Only rotation is applied, so a step of 1 is one world unit whatever the scale.
  if (space == Space::Self) delta = rotation() * delta;
  setPosition(position() + delta);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a loop
  Vec3 p = position();
  Quat r = rotation();
  Vec3 s = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  // What is watched here and below now counts under the new parents.
  for (Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ -= watchedBelow_;
  parent_ = parent;
  for (Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ += watchedBelow_;
  if (parent_) parent_->children_.push_back(this);
  // Copies are put together out of play: only a change in play reorders anything shown.
  if (owner_->inPlay_) ++hierarchyChanges;
  if (worldPositionStays) {
    setPosition(p);
    setRotation(r);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    setLocalScale({safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)});
  } else {
    touch();
  }
  owner_->parentChanged();
}

Transform* Transform::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child of that name is taken with no going back: if only the second of two Arms has
    // a Hand, "Arm/Hand" gives null.
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path gives null, not this transform.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace engine
