#include "common/camera/OrbitCamera.h"

#include <cmath>

#include "common/Tags.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace common {

void OrbitCamera::Fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("targetBody", targetBody);
  v.field("targetHeight", targetHeight);
  v.field("distance", distance);
  v.field("maxDistance", maxDistance);
  v.field("minDistance", minDistance);
  v.field("xSpeed", xSpeed);
  v.field("ySpeed", ySpeed);
  v.field("yMinLimit", yMinLimit);
  v.field("yMaxLimit", yMaxLimit);
  v.field("zoomRate", zoomRate);
  v.field("rotationDampening", rotationDampening);
  v.field("x", x);
  v.field("y", y);
  v.field("aim", aim);
  v.field("aimAngle", aimAngle);
  v.field("lockOn", lockOn);
}

void OrbitCamera::Start() {
  if (!target)
    if (GameObject* player = world().findWithTag(tags::kPlayer)) target = Ref<GameObject>(player);
  // Read back in 0 .. 360: a camera pitched slightly down starts near 360 and the clamp
  // below lifts it to the top limit.
  const Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  if (auto* body = getComponent<Rigidbody>()) body->setConstraints(body->constraints() | RigidbodyConstraints::FreezeRotation);
  world().input().setCursorLock(CursorLock::Locked);
}

// The first frame of a press only stores the pointer, so pressing far from the last release does
// not swing the camera. After that a 30 pixel drag gives 3 axis units, and at xSpeed 250 that is 3
// * 250 * 0.02 = 15 degrees.
Vec2 OrbitCamera::turnInput() {
  const Input& in = world().input();
  const Vec2 pointer = in.mousePosition();
  Vec2 drag{0, 0};
  if (in.getMouseButton(0)) {
    if (dragging_) drag = (pointer - dragFrom_) * kDragAxisPerPixel;
    dragFrom_ = pointer;
    dragging_ = true;
  } else {
    dragging_ = false;
  }
  const Vec2 mouse{in.getAxis("Mouse X"), in.getAxis("Mouse Y")};
  // One source is used, not the sum: a held mouse button would otherwise count the same movement
  // twice.
  return mouse != Vec2{0, 0} ? mouse : drag;
}

void OrbitCamera::LateUpdate() {
  if (!target) return;
  // Filled once and then kept: when AimModeSwitch moves `target` to a shoulder point, the body
  // turned is still the earlier one.
  if (!targetBody) targetBody = target;
  // The drag is followed while paused too, so that it does not jump when play goes on.
  const Vec2 turn = turnInput();
  if (world().time().timeScale() == 0) return;

  const Input& in = world().input();
  x += turn.x * xSpeed * kOrbitStep;
  y -= turn.y * ySpeed * kOrbitStep;
  // With distance 4, zoomRate 80, a frame of 0.02 s and a wheel value of 0.1, the step is 0.64.
  distance -= in.getAxis("Mouse ScrollWheel") * world().time().deltaTime() * zoomRate * std::fabs(distance);
  distance = math::clamp(distance, minDistance, maxDistance);
  y = math::clampAngle(y, yMinLimit, yMaxLimit);

  const Quat rotation = math::euler(y, x, 0);
  transform().setRotation(rotation);
  aim = math::euler(y - aimAngle, x, 0);

  const bool acting = in.getButton("Fire1") || in.getButton("Fire2") || in.getAxis("Horizontal") != 0 ||
                      in.getAxis("Vertical") != 0;
  if (acting || lockOn) targetBody->transform().setRotation(math::euler(0, x, 0));

  const Vec3 lookPoint = target->transform().position() + Vec3{0, targetHeight, 0};
  transform().setPosition(lookPoint - rotation * math::kForward * distance);
  pullInFrontOfWall(lookPoint);
}

void OrbitCamera::pullInFrontOfWall(Vec3 lookPoint) {
  const Vec3 toCamera = transform().position() - lookPoint;
  const float length = math::length(toCamera);
  // Written this way round so that a NaN length returns too, not just zero, which could not be
  // divided by.
  if (!(length > 0)) return;
  const Vec3 direction = toCamera / length;
  // The nearest wall on the line counts, also behind a prop or a zone that is not one.
  auto* physics = world().findSystem<Physics>();
  if (!physics) return;
  for (const RaycastHit& hit : physics->raycastAll({lookPoint, direction}, length)) {
    const GameObject* object = hit.gameObject();
    if (!object || !object->compareTag(tags::kWall)) continue;
    transform().setPosition(lookPoint + direction * (hit.distance - kWallGap));
    return;
  }
}

}  // namespace common
