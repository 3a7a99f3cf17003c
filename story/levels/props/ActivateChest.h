#pragma once
// A chest whose lid swings open when its collider is tapped: the tap is picked with a ray
// through the pointer from the camera that drew that point of the screen. While opening, the
// lid blends toward `angletobe` degrees about the vertical axis, ever more slowly, and stops
// once it is there within the engine's rotation tolerance. With `canClose` a further tap
// stops the swing where the lid is and a third resumes it; without, taps after the first
// change nothing.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace story {

class ActivateChest : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ActivateChest";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  // One step of the lid toward toRot.
  void ChestClicked(engine::Quat toRot);
  void OnTapped();

  engine::Ref<engine::GameObject> lid;
  float openSpeed = 5;
  bool canClose = false;
  float angletobe = 0;
  bool _open = false;

 private:
  bool tappedThisFrame() const;
};

}  // namespace story
