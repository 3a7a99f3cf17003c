#pragma once
// A canvas button held down: a press calls its press bindings, the release of that press
// (wherever the pointer is then) calls its release bindings.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

namespace engine {

class HoldButton : public Component {
 public:
  static constexpr const char* kTypeName = "HoldButton";

  bool interactable = true;
  std::vector<UiCall> onPress;
  std::vector<UiCall> onRelease;

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  bool clickable() const;
  bool held() const { return held_; }
  // The canvas calls these; a press while held and a release while not held do nothing.
  void press();
  void release();

 private:
  void run(const std::vector<UiCall>& calls);
  bool held_ = false;
};

}  // namespace engine
