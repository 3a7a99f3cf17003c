#pragma once
// What the two pickups share: the start (the root, a trigger collider, the lifetime) and
// the floating text shown when one is taken.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rpg {

void startPickup(engine::Component& pickup, engine::Ref<engine::GameObject>& master, float duration);
// A copy of the popup template at the pickup, showing `text`; nothing without a template.
void showPickupPopup(engine::Component& pickup, const engine::Ref<engine::GameObject>& popup, const std::string& text);

}  // namespace rpg
