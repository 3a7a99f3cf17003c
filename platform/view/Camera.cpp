#include "platform/view/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/view/Screen.h"

namespace engine {

namespace {
// Bad scene values (zero, negative, not a number) would divide by zero below.
constexpr float kMinFov = 0.01f, kMaxFov = 179.0f, kMinOrthoSize = 1e-3f, kMinDepth = 1e-6f;

// A fov of 0 becomes 0.01 and one of 200 becomes 179, short of 180 where the tangent blows up;
// infinity or not-a-number gives 60.
float safeFov(float fov) { return std::isfinite(fov) ? std::clamp(fov, kMinFov, kMaxFov) : 60.0f; }
float safeOrthoSize(float size) { return std::isfinite(size) && size > kMinOrthoSize ? size : kMinOrthoSize; }
// A near distance of 0 makes perspective rays start at the camera's position.
float safeNear(float near) { return std::isfinite(near) && near > 0 ? near : 0.0f; }
}  // namespace

void Camera::Fields(FieldVisitor& v) {
  v.field("depth", depth);
  v.field("fieldOfView", fieldOfView);
  v.field("orthographic", orthographic);
  v.field("orthographicSize", orthographicSize);
  v.field("nearClip", nearClip);
  v.field("farClip", farClip);
  v.field("rect", rect);
}

Camera* Camera::main(World& world) {
  for (Component* c : world.componentsOfType(typeOf<Camera>()))
    if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return static_cast<Camera*>(c);
  return nullptr;
}

namespace {
// The highest active camera that `counts`; on a tie the first created.
template <class Counts>
Camera* highest(World& world, Counts counts) {
  Camera* best = nullptr;
  for (Component* c : world.componentsOfType(typeOf<Camera>())) {
    auto* cam = static_cast<Camera*>(c);
    if (cam->isActiveAndEnabled() && (!best || cam->depth > best->depth) && counts(*cam)) best = cam;
  }
  return best;
}
}  // namespace

Camera* Camera::view(World& world) {
  return highest(world, [](const Camera&) { return true; });
}

Camera* Camera::at(World& world, Vec2 screenPoint) {
  return highest(world, [&](const Camera& cam) { return cam.pixelRect().contains(screenPoint); });
}

Rect Camera::pixelRect() const {
  const Vec2 screen = world().system<Screen>().size();
  // The edges are clamped, not the size, so a rectangle partly off the screen is cut: x -0.25 with
  // width 0.5 spans 0 to 0.25, or 320 of 1280 pixels.
  const float x0 = math::clamp01(rect.x), y0 = math::clamp01(rect.y);
  const float x1 = math::clamp01(rect.x + rect.width), y1 = math::clamp01(rect.y + rect.height);
  return {x0 * screen.x, y0 * screen.y, std::max(1.0f, (x1 - x0) * screen.x), std::max(1.0f, (y1 - y0) * screen.y)};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.width / r.height;
}

Vec2 Camera::halfExtent() const {
  // The half height comes first and the width follows from the aspect; a fov of 90 gives tan 45 =
  // 1.
  const float half = orthographic ? safeOrthoSize(orthographicSize) : std::tan(safeFov(fieldOfView) * 0.5f * math::kDeg2Rad);
  return {half * aspect(), half};
}

Vec3 Camera::worldToViewportPoint(Vec3 p) const {
  // Only position and rotation are undone, so the object's scale does not affect the view.
  const Vec3 local = glm::inverse(transform().rotation()) * (p - transform().position());
  const Vec2 half = halfExtent();
  Vec2 ndc{local.x / half.x, local.y / half.y};
  if (!orthographic) {
    // A point in the camera's plane has no projection; nudge it off the plane.
    const float z = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    // The sign of the depth is kept, so a point behind the camera comes out mirrored; callers must
    // check that the returned z is positive.
    ndc /= z;
  }
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  const Rect r = pixelRect();
  return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const { return viewportToScreenPoint(worldToViewportPoint(p)); }

// Inverts worldToViewportPoint. With a half height of 1, viewport y 0.75 at distance 10 lies 0.5 *
// 10 = 5 units above the axis. Without perspective the distance does not widen the offset.
Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  const Vec2 half = halfExtent();
  Vec3 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z};
  if (!orthographic) {
    local.x *= v.z;
    local.y *= v.z;
  }
  return transform().position() + transform().rotation() * local;
}

Ray Camera::viewportPointToRay(Vec2 v) const {
  const Vec2 half = halfExtent();
  const Vec2 onPlane{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y};
  const Quat rotation = transform().rotation();
  const float near = safeNear(nearClip);
  Ray ray;
  if (orthographic) {
    ray.origin = transform().position() + rotation * Vec3{onPlane.x, onPlane.y, near};
    ray.direction = rotation * math::kForward;
  } else {
    // This point lies at depth 1, so multiplying it by the near distance lands exactly on the near
    // plane.
    const Vec3 through{onPlane.x, onPlane.y, 1};
    ray.origin = transform().position() + rotation * (through * near);
    ray.direction = math::normalized(rotation * through);
  }
  return ray;
}

Ray Camera::screenPointToRay(Vec2 s) const {
  const Vec3 v = screenToViewportPoint({s.x, s.y, 0});
  return viewportPointToRay(Vec2{v.x, v.y});
}

}  // namespace engine
