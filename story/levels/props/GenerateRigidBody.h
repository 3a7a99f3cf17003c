#pragma once
// A breakable object: a melee hit ("Melee") gives every direct child a rigid body and a push
// of (10, 10, 10), so the pieces fly apart, and wins the quest. A later hit pushes again and
// reports the win again; a child that has a body keeps it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace story {

class UsefulFunctions;

class GenerateRigidBody : public engine::Component {
 public:
  static constexpr const char* kTypeName = "GenerateRigidBody";
  static inline const engine::Vec3 kPush{10, 10, 10};
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Ref<UsefulFunctions> myfunctions;
};

}  // namespace story
