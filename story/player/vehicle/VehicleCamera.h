#pragma once
// The story's driving camera, after each frame's moves. In follow mode (`Switch` 0) it sits
// `distance` behind `target` at `height`, pitched down by `Angle`, its yaw eased toward the
// target's over `smooth` seconds; something on `lineOfSightMask` between the target and
// that spot pulls it in to what it hits. The ray starts 5 above the pivot, so a low wall
// behind the car does not block it (a mask of nothing: always the full distance).
//
// Key C or CamSwitch steps through the fixed viewpoints, 1..n, and back to following. In a
// viewpoint the camera jumps to its position at once and turns toward its rotation by 5 x
// the frame time a frame. Two presets set the follow values for a person or a car.
// `level` takes the current story quest every frame; nothing reads it.
//
// On a rig that also carries the vehicle package's camera, that camera's top view wins: the
// camera then does not move.
//
// A `Switch` outside 0..n (scene data) gets a console line and means following; an unset
// viewpoint gets a console line and the camera stays where it is.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class VehicleCamera : public engine::Component {
 public:
  static constexpr const char* kTypeName = "VehicleCamera";
  static constexpr float kRayLift = 5;      // the line-of-sight ray starts this far above the pivot
  static constexpr float kViewEasing = 5;   // share of the way to a viewpoint's rotation per second

  VehicleCamera();
  static void Describe(engine::TypeBuilder<VehicleCamera>& t);
  void Fields(engine::FieldVisitor& v) override;
  void LateUpdate() override;

  void CamSwitch();
  void ManViewSet();
  void CarViewSet();

  engine::Ref<engine::GameObject> target;
  float smooth = 0.3f;
  float distance = 7.13f;
  float height = 0.97f;
  float Angle = 25;
  std::vector<engine::Ref<engine::GameObject>> cameraSwitchView;
  int lineOfSightMask = 0;
  float yVelocity = 0, xVelocity = 0;
  int Switch = 0;
  std::string levelKey;
  int level = 0;

 private:
  void follow(engine::GameObject& followed);
  bool reportedSwitch_ = false;
  bool reportedView_ = false;
};

}  // namespace story
