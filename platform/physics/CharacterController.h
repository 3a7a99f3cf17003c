#pragma once
// An upright capsule moved by game code rather than by forces. move() slides it along what
// it meets (walls, floors, rigid bodies and other controllers; never triggers), climbs steps
// up to `stepOffset` and walkable slopes up to `slopeLimit`, follows the ground down slopes
// and steps while it walks on it, and reports where it touched. Dynamic bodies do not push
// it; the physics step pushes them out of it. It reads its position from its object at
// every move, so setting the object's position teleports it. It raises trigger contacts
// like any moving body.
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController;

// One touch during a move, in the order the move met them.
struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;  // what was touched
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};          // of the surface touched, toward the controller
  Vec3 moveDirection{0, 0, 0};   // of the part of the move that touched it
  float moveLength = 0;          // the length of that part
};

class CharacterController : public Collider {
 public:
  static constexpr const char* kTypeName = "CharacterController";
  using HitListener = std::function<void(const ControllerHit&)>;

  ~CharacterController() override;

  // In the object's space; the capsule stays upright whatever the object's rotation.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end; at least 2 * radius.
  float height() const { return height_; }
  void setHeight(float height);
  // Read by the moves alone.
  float stepOffset = 0.3f;   // highest step climbed while walking on the ground
  float slopeLimit = 45;     // degrees; steeper surfaces are walls
  float skinWidth = 0.08f;   // gap kept to what it touches

  // Moves by `motion` (world units); returns and keeps what the move touched. Does nothing
  // (and returns None) while the controller is out of the physics world.
  CollisionFlags move(Vec3 motion);
  // Moves at `speed` units per second over this frame's delta time, with gravity; the y of
  // `speed` is ignored. Returns whether it is grounded.
  bool simpleMove(Vec3 speed);

  bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // What the last move did, per second of the delta time it ran in.
  Vec3 velocity() const { return velocity_; }

  // Calls `listener` for every touch of every move while `owner` lives (a component of
  // this or another object); the hits of a move are delivered when the move is done.
  // Returns an id for removeHitListener.
  int addHitListener(Component& owner, HitListener listener);
  void removeHitListener(int id);

  ColliderShape shape() const override;
  void Fields(FieldVisitor& v) override;

 private:
  struct Listener {
    int id;
    Ref<Component> owner;
    HitListener call;
  };
  void deliver(const std::vector<ControllerHit>& hits);

  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2;
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;  // simpleMove's gravity
  std::vector<Listener> listeners_;
  std::vector<ControllerHit> hitBuffer_;
  int nextListener_ = 1;
};

}  // namespace engine
