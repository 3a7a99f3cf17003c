#pragma once
// A canvas button: a click (pressed and released on it) calls its bindings in order.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

namespace engine {

class Button : public Component {
 public:
  static constexpr const char* kTypeName = "Button";

  bool interactable = true;
  std::vector<UiCall> onClick;

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  // Shown, enabled and interactable.
  bool clickable() const;
  // Calls the bindings (the canvas does this on a click; it checks clickable first).
  void click();
};

}  // namespace engine
