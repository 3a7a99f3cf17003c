#pragma once
// Position, rotation and scale of a scene object, local to its parent.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::euler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(math::euler(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat q);
  // The same, without telling the watchers: for a watcher writing back a pose of its own.
  void setPositionAndRotationQuietly(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  void setForward(Vec3 f) { setRotation(math::lookRotation(f)); }

  void lookAt(Vec3 target, Vec3 worldUp = math::kUp);
  void lookAt(const Transform& target, Vec3 worldUp = math::kUp) { lookAt(target.position(), worldUp); }
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void translate(Vec3 delta, Space space = Space::Self);

  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world pose by default, like a drag in the editor.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when i is out of range.
  Transform* child(int i) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* find(std::string_view nameOrPath) const;
  const std::vector<Transform*>& children() const { return children_; }
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;

  // Rises whenever this transform or one of its parents changes; the physics layer
  // compares it to tell a teleport from its own moves.
  std::uint64_t worldStamp() const { return parent_ ? stampAbove() : stamp_; }
  // Rises whenever an object in play changes parent, anywhere: an order made from parents
  // and sibling lists holds while it stays.
  static std::uint64_t hierarchyStamp();

  // The physics world watches the transforms of the objects it holds, each watcher once:
  // a watched transform that changes (its pose or parent, a pose above it, its object's
  // layer) is handed to it by World::takeChanged, so a step reads what changed rather than
  // every object it holds.
  void watch();
  void unwatch();

 private:
  friend class World;
  friend class GameObject;
  void touch();
  void placeLocally(Vec3 p, Quat q);
  std::uint64_t stampAbove() const;  // the world stamp of one with a parent
  // Lists this transform's change for its watchers, and for those below it.
  void noteChange();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t stamp_ = 0;
  int watchers_ = 0;       // on this transform
  int watchedBelow_ = 0;   // on this transform and every one below it
  int changedSlot_ = -1;   // in the world's changed transforms, while listed
};

}  // namespace engine
