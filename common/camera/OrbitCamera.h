#pragma once
// The third-person orbit camera that both games put on their "MainCamera" object. After the
// frame it turns about its target with the mouse (or a finger dragged over the screen),
// zooms with the scroll wheel between `minDistance` and `maxDistance` in steps proportional
// to the distance, keeps its pitch within `yMinLimit` .. `yMaxLimit`, and looks at the point
// `targetHeight` above the target from `distance` behind it. A wall (tag "Wall") between
// that point and the camera pulls the camera in to just in front of it without changing
// `distance`; other obstacles do not. While the player moves or attacks, or while locked
// on, the player's body turns to the camera's heading. `aim` is the camera's rotation
// tilted up by `aimAngle`, for the attack controllers. The mouse turns by a fixed step per
// frame, not by frame time; at time scale 0 the camera holds still.
//
// Each game's camera component derives from this one and adds only what differs.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

class OrbitCamera : public engine::Component {
 public:
  static constexpr const char* kTypeName = "OrbitCamera";
  // The camera stops this far in front of a wall.
  static constexpr float kWallGap = 0.28f;
  // Mouse axis units per pixel of a drag, as the mouse axes read the mouse.
  static constexpr float kDragAxisPerPixel = 0.1f;
  // Orbit degrees per unit of mouse axis and of speed: x = x + axis * xSpeed * this.
  static constexpr float kOrbitStep = 0.02f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  engine::Ref<engine::GameObject> target;      // the point orbited; the "Player" when not set at start
  engine::Ref<engine::GameObject> targetBody;  // turned to the heading; `target` when not set
  float targetHeight = 1.2f;
  float distance = 4;
  float maxDistance = 6;
  float minDistance = 1;
  float xSpeed = 250;
  float ySpeed = 120;
  float yMinLimit = -10;
  float yMaxLimit = 70;
  float zoomRate = 80;
  float rotationDampening = 3;  // kept for the scenes; nothing reads it
  float x = 20;                 // heading, degrees about the vertical axis
  float y = 0;                  // pitch, degrees
  engine::Quat aim{1, 0, 0, 0};
  float aimAngle = 8;
  bool lockOn = false;

 private:
  // This frame's turn from the mouse axes, or from a drag of the pointer when they are still.
  engine::Vec2 turnInput();
  void pullInFrontOfWall(engine::Vec3 lookPoint);

  engine::Vec2 dragFrom_{0, 0};  // the pointer where the last frame saw it, while held
  bool dragging_ = false;
};

}  // namespace common
