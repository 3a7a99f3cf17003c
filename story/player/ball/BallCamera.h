#pragma once
// The ball's camera keeps the offset from the ball it had when it started (it is put in
// place before it is first shown); only its position follows, after the ball has moved.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class BallCamera : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BallCamera";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  engine::Ref<engine::GameObject> BallPlayer;  // the ball
  engine::Vec3 offset{0, 0, 0};                // from the ball, set at start
};

}  // namespace story
