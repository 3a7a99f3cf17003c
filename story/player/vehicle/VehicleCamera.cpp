#include "story/player/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/CarCamera.h"
#include "platform/physics/Physics.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace story {

namespace {

// A critically damped spring toward an angle the short way round, never overshooting it.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  // A zero or NaN time step leaves both the angle and the velocity as they were.
  if (!(dt > 0)) return current;
  // Moves the target to within half a turn of current: from 350 toward 10 the difference is 20, so
  // the target becomes 370.
  target = current + math::deltaAngle(current, target);
  // The floor keeps the division below finite when smoothTime is zero or negative.
  const float time = std::max(0.0001f, smoothTime);
  const float omega = 2 / time;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float pull = (velocity + omega * change) * dt;
  velocity = (velocity - omega * pull) * decay;
  float out = target + (change + pull) * decay;
  // True when the step passed the target from either side: from 0 toward 10, a result of 10.5 is
  // set back to 10 and the spring stops.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

VehicleCamera::VehicleCamera() : levelKey(keys::kQuest.name) {}

void VehicleCamera::Describe(TypeBuilder<VehicleCamera>& t) {
  t.op("CamSwitch", &VehicleCamera::CamSwitch)
      .op("ManViewSet", &VehicleCamera::ManViewSet)
      .op("CarViewSet", &VehicleCamera::CarViewSet);
}

void VehicleCamera::Fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("smooth", smooth);
  v.field("distance", distance);
  v.field("height", height);
  v.field("Angle", Angle);
  v.field("cameraSwitchView", cameraSwitchView);
  v.field("lineOfSightMask", lineOfSightMask);
  v.field("yVelocity", yVelocity);
  v.field("xVelocity", xVelocity);
  v.field("Switch", Switch);
  v.field("levelKey", levelKey);
  v.field("level", level);
}

void VehicleCamera::CamSwitch() {
  ++Switch;
  // The test is against size, not size - 1, because 0 means following: two viewpoints give 0, 1,
  // 2, 0.
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void VehicleCamera::ManViewSet() {
  smooth = 0.3f;
  distance = 2.75f;
  height = 1.7f;
  Angle = 18.18f;
}

void VehicleCamera::CarViewSet() {
  smooth = 0.3f;
  distance = 7.13f;
  height = 0.97f;
  Angle = 25;
}

void VehicleCamera::LateUpdate() {
  level = world().prefs().getInt(levelKey, keys::kQuest.fallback);
  if (world().input().getKeyDown("c")) CamSwitch();
  // The car exit's top view belongs to the package's camera on the same rig: leave it alone.
  if (auto* package = gameObject().getComponent<CarCamera>(); package && package->view == CarCameraView::Top) return;
  const int views = static_cast<int>(cameraSwitchView.size());
  if (Switch < 0 || Switch > views) {
    if (!reportedSwitch_)
      world().console().log("VehicleCamera on '" + gameObject().name() + "': viewpoint " + std::to_string(Switch) +
                            " of " + std::to_string(views) + " does not exist; following the target");
    reportedSwitch_ = true;
    Switch = 0;
  }
  if (Switch != 0) {
    GameObject* view = cameraSwitchView[static_cast<std::size_t>(Switch - 1)].get();
    if (!view) {
      if (!reportedView_)
        world().console().log("VehicleCamera on '" + gameObject().name() + "': viewpoint " + std::to_string(Switch) +
                              " is not set; the camera stays where it is");
      reportedView_ = true;
      return;
    }
    const float share = std::clamp(kViewEasing * world().time().deltaTime(), 0.0f, 1.0f);
    transform().setPositionAndRotation(view->transform().position(),
                                       math::lerp(transform().rotation(), view->transform().rotation(), share));
    return;
  }
  if (GameObject* followed = target.get()) follow(*followed);
}

void VehicleCamera::follow(GameObject& followed) {
  const Transform& t = followed.transform();
  const float yaw = smoothDampAngle(transform().eulerAngles().y, t.eulerAngles().y, yVelocity, smooth,
                                    world().time().deltaTime());
  transform().setEulerAngles({Angle, yaw, 0});
  // Read after the new angles are set, so it points backwards along this frame's view, with the
  // pitch included.
  const Vec3 back = transform().rotation() * Vec3{0, 0, -1};
  float reach = distance;
  RaycastHit hit;
  if (lineOfSightMask != 0 &&
      world().system<Physics>().raycast(t.position() + Vec3{0, height + kRayLift, 0}, back, distance, lineOfSightMask, hit))
    reach = hit.distance;
  // A hit distance measured along the raised ray is applied here from the lower pivot, in the same
  // direction.
  transform().setPosition(t.position() + Vec3{0, height, 0} + back * reach);
}

}  // namespace story
