#pragma once
// A rigid body: the colliders of its object and of the objects below it (down to the next
// rigid body) move as one under gravity, forces and contacts. Its settings are read at the
// next fixed step after they are set; the step writes the object's pose and the velocities
// back. A kinematic body follows its object and pushes dynamic bodies aside.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

namespace detail {
struct Body;
class Simulation;
}  // namespace detail

enum class ForceMode {
  Force,          // a continuous force over the next step, in newtons
  Acceleration,   // the same, whatever the mass
  Impulse,        // a velocity change of force / mass, at once
  VelocityChange  // a velocity change, at once, whatever the mass
};

// Freezes motion along or about world axes; the values combine as flags (in scene files
// `constraints` is their sum, e.g. 126 for FreezeAll).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";

  ~Rigidbody() override;

  // kg; a value that is not positive is reported and taken as 1
  float mass() const { return mass_; }
  void setMass(float kg);
  // Per second.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints constraints);
  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  // Radians per second.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 velocity);

  // Has no effect on a kinematic body or one that is out of the physics world.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // The explosion the game's blasts use. With d the distance from `centre` to the body's
  // centre of mass: nothing when radius > 0 and d > radius; otherwise a force of
  // strength * (1 - d / radius) (full strength for radius 0) along the line from a point
  // `upwardsModifier` below the centre to the centre of mass (straight up when the two
  // meet), applied through addForce with `mode`.
  void addExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Centre of mass in world space (the object's position while out of the physics world).
  Vec3 worldCenterOfMass() const;
  bool isSleeping() const;
  void wakeUp();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::Simulation;
  void leaveSimulation();
  // Tells the physics world to read the settings at its next step.
  void changed();
  // The mass the simulation uses.
  float effectiveMass() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // While the simulation has a dynamic body for it, the body holds its velocities: these hold
  // them otherwise, and hold one game code set until the next step applies it.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  bool velocitySet_ = false, angularVelocitySet_ = false;
  Vec3 pendingForce_{0, 0, 0};  // Force and Acceleration modes, as a force, until the next step
  detail::Simulation* sim_ = nullptr;
  detail::Body* body_ = nullptr;
};

}  // namespace engine
