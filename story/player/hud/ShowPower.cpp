/*
 * Both operations set the referenced object's active state outright instead of toggling it, so a
 * repeated call keeps the same state. With an empty reference they do nothing.
 */
#include "story/player/hud/ShowPower.h"

#include "platform/core/GameObject.h"

using namespace engine;

namespace story {

void ShowPower::Describe(TypeBuilder<ShowPower>& t) {
  t.op("EnablePower", &ShowPower::EnablePower).op("DisablePower", &ShowPower::DisablePower);
}

void ShowPower::Fields(FieldVisitor& v) { v.field("showPower", showPower); }

void ShowPower::EnablePower() {
  if (GameObject* shown = showPower.get()) shown->setActive(true);
}

void ShowPower::DisablePower() {
  if (GameObject* shown = showPower.get()) shown->setActive(false);
}

}  // namespace story
