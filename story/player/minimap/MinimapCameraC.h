#pragma once
// The story minimap camera: a top-down camera kept above its target (its own height stays)
// and zoomed with keypad plus and minus in steps of 10 of the orthographic size; the limits
// are tested before the step, so the size can go one step past them (10 and 80 with the
// defaults). Without a target at the start it takes the "Player" once, 0.1 s later; the
// player's attack controller hands itself over when it is created.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class MinimapCameraC : public engine::Component {
 public:
  static constexpr const char* kTypeName = "MinimapCameraC";
  static void Describe(engine::TypeBuilder<MinimapCameraC>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Takes the player when there is no target yet.
  void FindTarget();

  engine::Ref<engine::GameObject> target;
  float zoomMin = 20;
  float zoomMax = 70;

 private:
  engine::Routine LookUpPlayer();
};

}  // namespace story
