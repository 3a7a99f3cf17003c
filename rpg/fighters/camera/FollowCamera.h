#pragma once
// A plain chase camera: after the frame it stands at `offset` in the target's frame and
// looks at the point `lookHeight` above the target. The scenes use it until they get the
// orbit camera.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class FollowCamera : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FollowCamera";
  void Fields(engine::FieldVisitor& v) override;
  void LateUpdate() override;

  engine::Ref<engine::GameObject> target;
  engine::Vec3 offset{0, 3, -6};
  float lookHeight = 1.2f;
};

}  // namespace rpg
