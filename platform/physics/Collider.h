#pragma once
// The base of every collider. A collider joins the physics world while it is enabled and
// its object is active, and leaves it when disabled, hidden or destroyed (raising no exit
// contact). Its object's layer (0..31) and its collision mask choose what it touches.
//
// A collider belongs to the rigid body on its object or on the nearest object above it
// (its attached rigid body); solid colliders of one body move as one. Without a body it is
// static: it may still be moved by game code, but it only meets moving things (rigid
// bodies, kinematic bodies, character controllers).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
struct Part;
class Simulation;
}  // namespace detail

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(Vec3 p) const;
  bool intersects(const Bounds& other) const;
};

// The shape a collider stands for, in its object's space before scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Ground };
  Kind kind = Kind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};  // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule, end to end
  int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  static constexpr const char* kTypeName = "Collider";
  static constexpr int kAllLayers = ~0;

  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  // Switchable while playing: a zone that turns solid (or back) starts its contacts afresh.
  void setTrigger(bool trigger);

  // Layers this collider touches (contacts, bodies, controller moves); both sides of a pair
  // must accept the other's layer. Queries are chosen by their own mask instead.
  int collisionMask() const { return collisionMask_; }
  void setCollisionMask(int layers);

  // The rigid body this collider moves with, or null.
  Rigidbody* attachedRigidbody() const;
  // World bounds as the physics world sees them (a point at the object when out of it).
  Bounds bounds() const;
  // Creation order, used to break ties in queries.
  std::uint32_t serial() const { return serial_; }

  virtual ColliderShape shape() const = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Tells the physics world to read the shape at its next step; every setter of a field
  // shape() reads calls it.
  void shapeChanged();

 private:
  friend class detail::Simulation;
  void leaveSimulation();

  bool isTrigger_ = false;
  int collisionMask_ = kAllLayers;
  std::uint32_t serial_;
  detail::Simulation* sim_ = nullptr;  // set while it is in the physics world
  detail::Part* part_ = nullptr;
};

}  // namespace engine
