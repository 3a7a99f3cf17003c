/*
 * Flips the minimap camera object between shown and hidden, from the "m" key or through the
 * OnOffCamera operation.
 */
#include "story/player/minimap/MinimapOnOffC.h"

#include "platform/core/World.h"

using namespace engine;

namespace story {

void MinimapOnOffC::Describe(TypeBuilder<MinimapOnOffC>& t) { t.op("OnOffCamera", &MinimapOnOffC::OnOffCamera); }

void MinimapOnOffC::Fields(FieldVisitor& v) { v.field("minimapCam", minimapCam); }

void MinimapOnOffC::Update() {
  // getKeyDown reports the press only, so holding the key flips the map once.
  if (minimapCam && world().input().getKeyDown("m")) OnOffCamera();
}

void MinimapOnOffC::OnOffCamera() {
  if (GameObject* cam = minimapCam.get()) cam->setActive(!cam->activeSelf());
}

}  // namespace story
