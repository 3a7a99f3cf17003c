#pragma once
// Hand and gaze inverse kinematics on a story character model, switched on while the model
// carries a bag. In each inverse-kinematics pass of the model's state machine: while
// `ikActive`, the head looks at `lookObj` and the right hand reaches for `rightHandObj` at
// full weight (each when set); otherwise both weights are 0.
//
// The pass writes the line "IK" while `ikActive`, once a pass, so it goes to a counter
// rather than to the console, which it would fill at one line a frame.
#include <cstdint>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class Ikscript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Ikscript";
  void Fields(engine::FieldVisitor& v) override;
  void OnAnimatorIK(int layer) override;

  engine::Ref<engine::Animator> animator;
  bool ikActive = false;  // set by the bag actions
  engine::Ref<engine::GameObject> rightHandObj;
  engine::Ref<engine::GameObject> lookObj;

  // The debug channel: how many "IK" lines the passes wrote.
  std::int64_t ikLines = 0;
};

}  // namespace story
