/*
 * Places the camera in the late pass from the followed car's position and level heading, either
 * behind and above it or straight overhead. With no car to follow, the camera stays where it was.
 */
#include "platform/packages/CarCamera.h"

#include "platform/core/World.h"
#include "platform/packages/Vehicle.h"
#include "platform/packages/Vehicles.h"

namespace engine {

void CarCamera::Describe(TypeBuilder<CarCamera>& t) {
  t.op("TopView", &CarCamera::TopView).op("ThirdPersonView", &CarCamera::ThirdPersonView);
}

void CarCamera::Fields(FieldVisitor& v) {
  v.field("view", view, 2);
  v.field("target", target);
  v.field("distance", distance);
  v.field("height", height);
  v.field("topHeight", topHeight);
}

GameObject* CarCamera::followed() const {
  if (GameObject* t = target.get()) return t;
  Vehicle* car = Vehicles::of(world()).activePlayerVehicle();
  return car ? &car->gameObject() : nullptr;
}

void CarCamera::LateUpdate() {
  GameObject* car = followed();
  if (!car) return;
  const Transform& t = car->transform();
  const Vec3 pos = t.position();
  // Only the car's heading counts: a pitching or rolling car does not tip the view.
  Vec3 ahead = t.forward();
  ahead.y = 0;
  ahead = math::normalized(ahead);
  // A car pointing straight up or down has no level heading left, so a fixed direction stands in.
  if (ahead == Vec3{0, 0, 0}) ahead = math::kForward;
  if (view == CarCameraView::Top) {
    transform().setPositionAndRotation(pos + Vec3{0, topHeight, 0}, math::lookRotation(-math::kUp, ahead));
    return;
  }
  // With the default distances, a car at the origin heading (0, 0, 1) puts the eye at (0, 2.5,
  // -6).
  const Vec3 eye = pos - ahead * distance + Vec3{0, height, 0};
  transform().setPositionAndRotation(eye, math::lookRotation(pos - eye));
}

}  // namespace engine
