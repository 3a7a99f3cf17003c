#pragma once
// A camera: where the world is seen from, and the mapping between world, viewport and
// screen. Nothing is rendered; the mapping serves the GUI (points over heads), aiming rays
// and the autoplayer.
//
// Coordinates: viewport (0, 0) is the bottom left and (1, 1) the top right of the
// camera's rectangle; screen points are pixels from the bottom left of the screen; the z
// of a viewport or screen point is the distance along the camera's forward axis. The
// camera looks along its object's +Z with +Y up (left-handed). The field of view is
// vertical, in degrees.
#include "platform/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  void Fields(FieldVisitor& v) override;

  float depth = 0;  // the active camera of highest depth is the view
  float fieldOfView = 60;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float nearClip = 0.3f;
  float farClip = 1000;
  Rect rect{0, 0, 1, 1};  // the viewport on the screen, in screen fractions

  // The first active, enabled camera on an object tagged "MainCamera"; null if none.
  static Camera* main(World& world);
  // The active, enabled camera of highest depth (on a tie the first created); null if none.
  static Camera* view(World& world);
  // The camera that drew the screen point (pixels from the bottom left): the active, enabled
  // camera of highest depth whose rectangle holds it (on a tie the first created); null if
  // none. Over a corner inset such as a minimap it is the inset's camera, elsewhere the view's.
  static Camera* at(World& world, Vec2 screenPoint);

  // The camera's rectangle on the screen in pixels (at least one pixel each way).
  Rect pixelRect() const;
  float aspect() const;

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  // Rays start on the near plane and point away from the camera.
  Ray viewportPointToRay(Vec2 viewport) const;
  Ray viewportPointToRay(Vec3 viewport) const { return viewportPointToRay(Vec2{viewport.x, viewport.y}); }
  Ray screenPointToRay(Vec2 screen) const;
  Ray screenPointToRay(Vec3 screen) const { return screenPointToRay(Vec2{screen.x, screen.y}); }

 private:
  // Half the view's width and height at distance 1 (perspective) or in world units
  // (orthographic), from settings made safe to divide by.
  Vec2 halfExtent() const;
};

}  // namespace engine
