#pragma once
// Shows the car-view camera when it starts.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class ActiveOnAwake : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ActiveOnAwake";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> carviewCamera;
};

}  // namespace story
