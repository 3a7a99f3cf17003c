#pragma once
// Swaps the ground controls for the flight controls while the player flies: each frame,
// while its player is set and active, the flight panel and particles are shown in flight
// and the ground buttons otherwise. An inactive player leaves everything as it is.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class EnableFlyControls : public engine::Component {
 public:
  static constexpr const char* kTypeName = "EnableFlyControls";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  engine::Ref<engine::GameObject> cfppButtons;
  engine::Ref<engine::GameObject> FlyingButton;
  engine::Ref<engine::GameObject> FlyingContPanel;
  engine::Ref<engine::GameObject> player;  // carries flying
  engine::Ref<engine::GameObject> flyParticles;
};

}  // namespace story
