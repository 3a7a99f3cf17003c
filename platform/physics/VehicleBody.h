#pragma once
// Four wheels under the rigid body of its object: each wheel is a suspension ray from its
// axle point straight down, so the body rides on springs, and the wheels' grip on what the
// rays meet drives, brakes and steers it. The wheels are not colliders: the rays skip the
// body's own colliders, triggers and character controllers, and meet only `groundMask`.
//
// The rear wheels drive, all four brake, the front ones steer. The body joins when both
// this and a non-kinematic Rigidbody on the same object are in play; the layout and tuning
// are read at every physics step. A setup that cannot carry the body (a radius that is not
// positive, a value that is not a number) gets one console line and the wheels stay off
// until it is mended. While nothing drives a resting car, it may sleep like any body.
#include "platform/core/Component.h"

namespace engine {

namespace detail {
struct Wheels;
class Simulation;
}  // namespace detail

class VehicleBody : public Component {
 public:
  static constexpr const char* kTypeName = "VehicleBody";
  static constexpr int kAllLayers = ~0;

  ~VehicleBody() override;

  // Layout, in the object's frame (metres): the wheels sit at x = +-halfTrack, the front
  // axle at z = frontAxle, the rear one at z = -rearAxle; the axle points (the springs'
  // tops) at y = axleHeight.
  float halfTrack = 0.8f;
  float frontAxle = 1.3f;
  float rearAxle = 1.2f;
  float axleHeight = 0;
  float wheelRadius = 0.35f;
  float suspensionRest = 0.4f;  // spring length at rest
  // Tuning. Stiffness and damping are per unit of body mass.
  float suspensionStiffness = 20;
  float dampingCompression = 4.4f;
  float dampingRelaxation = 2.3f;
  float frictionSlip = 2;      // grip: the largest wheel force per unit of its load
  float rollInfluence = 0.1f;  // 0: side forces at the body's centre (no roll), 1: at the ground
  int groundMask = kAllLayers;

  // Drive force of each rear wheel in newtons (negative drives backward), brake force of
  // each wheel (0 or more; a wheel that drives does not brake), steering angle of the front
  // wheels in degrees (positive turns right). Values that are not numbers are ignored with
  // a console line; a negative brake counts as 0.
  void setEngineForce(float newtons);
  void setBrake(float newtons);
  void setSteering(float degrees);
  float engineForce() const { return engineForce_; }
  float brake() const { return brake_; }
  float steering() const { return steering_; }

  // Speed along the object's forward axis in m/s (negative backward), as of the last step.
  float forwardSpeed() const;
  // Wheels whose ray met the ground at the last step (0..4).
  int wheelsOnGround() const { return wheelsOnGround_; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::Simulation;
  void leaveSimulation();
  bool usable(const char* what, float value);

  float engineForce_ = 0, brake_ = 0, steering_ = 0;
  int wheelsOnGround_ = 0;
  detail::Simulation* sim_ = nullptr;
  detail::Wheels* wheels_ = nullptr;
};

}  // namespace engine
