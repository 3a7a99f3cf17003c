/*
 * Switches the minimap camera's object on or off, by key or through the registered operation.
 */
#include "rpg/fighters/minimap/MinimapOnOff.h"

#include "platform/core/World.h"

using namespace engine;

namespace rpg {

void MinimapOnOff::Describe(TypeBuilder<MinimapOnOff>& t) { t.op("OnOffCamera", &MinimapOnOff::OnOffCamera); }

void MinimapOnOff::Fields(FieldVisitor& v) {
  v.field("minimapCam", minimapCam);
  v.field("state", state);
}

void MinimapOnOff::Update() {
  if (minimapCam && world().input().getKeyDown("m")) OnOffCamera();
}

void MinimapOnOff::OnOffCamera() {
  // Checked here as well, because the operation can run without Update's test.
  if (GameObject* cam = minimapCam.get()) cam->setActive(!cam->activeSelf());
}

}  // namespace rpg
