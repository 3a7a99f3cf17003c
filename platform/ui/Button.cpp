/*
 * Tells whether a button can be clicked now and, on a click, runs its bindings in list order.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"

namespace engine {

void Button::Fields(FieldVisitor& v) {
  v.field("interactable", interactable);
  v.field("onClick", onClick);
}

// Asking for the system makes sure it exists once there is a button, so that pointer input reaches
// it.
void Button::Awake() { world().system<CanvasEvents>(); }

bool Button::clickable() const { return interactable && isActiveAndEnabled() && Canvas::shows(gameObject()); }

void Button::click() {
  // A copy: an operation may change this button's bindings.
  const std::vector<UiCall> calls = onClick;
  const std::string source = "Button \"" + gameObject().name() + "\"";
  for (const UiCall& call : calls) call.invoke(world(), source);
}

}  // namespace engine
