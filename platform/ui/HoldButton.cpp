/*
 * Turns press and release calls into runs of the bound operations, with held_ pairing each release
 * to one press.
 */
#include "platform/ui/HoldButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"

namespace engine {

void HoldButton::Fields(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("onPress", onPress);
  v.field("onRelease", onRelease);
}

// Asking for the system makes it exist, so presses can be delivered.
void HoldButton::Awake() { world().system<CanvasEvents>(); }

bool HoldButton::clickable() const { return interactable && isActiveAndEnabled() && Canvas::shows(gameObject()); }

void HoldButton::press() {
  if (held_) return;
  // Set before the bindings run, so an operation that presses this button again returns at once
  // instead of recursing.
  held_ = true;
  run(onPress);
}

void HoldButton::release() {
  if (!held_) return;
  held_ = false;
  run(onRelease);
}

void HoldButton::run(const std::vector<UiCall>& calls) {
  // A copy: an operation may change this button's bindings.
  const std::vector<UiCall> copy = calls;
  const std::string source = "HoldButton \"" + gameObject().name() + "\"";
  for (const UiCall& call : copy) call.invoke(world(), source);
}

}  // namespace engine
